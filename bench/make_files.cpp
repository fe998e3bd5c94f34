// Makes COUNT files of random bytes in FOLDER, their sizes spread evenly on a logarithmic
// scale from 4 KiB to 256 KiB as firmware images are, and prints their paths:
//   make_files FOLDER COUNT
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    (void)std::fprintf(stderr, "usage: make_files FOLDER COUNT\n");
    return 2;
  }
  const std::string folder = argv[1];
  const long count = std::atol(argv[2]);
  std::mt19937_64 random(27);
  std::uniform_real_distribution<double> scale(std::log(4096.0), std::log(262144.0));
  std::vector<unsigned long long> bytes(262144 / 8);
  for (long i = 0; i < count; ++i) {
    const auto size = static_cast<std::size_t>(std::exp(scale(random)));
    for (auto& word : bytes) word = random();
    const std::string path = folder + "/image" + std::to_string(i) + ".bin";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, size, file) != size ||
        std::fclose(file) != 0) {
      (void)std::fprintf(stderr, "make_files: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
