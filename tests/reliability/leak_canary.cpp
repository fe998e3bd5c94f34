// Leaks on purpose: the sanitizer build runs this to prove that its leak checker is on,
// so that a clean run of the suites means no leak rather than no checking.
namespace {
int* volatile lost = nullptr;
}

int main() {
  lost = new int[4];
  lost = nullptr;
  return 0;
}
