/*
 * Serves the root object that clients start from: opening a database checks the arguments, builds
 * a Connection and hands it to a new database object. One Workspace, created with the engine
 * object, is shared by the connections it opens and the workspace collections it gives out.
 */
#include <memory>

#include "connection.h"
#include "dao_error.h"
#include "dispatch_object.h"
#include "objects.h"
#include "workspace.h"

namespace fake_dao {
namespace {

// DBEngine: the top of the object model.
class DbEngine final : public DispatchObject {
 protected:
  enum : std::size_t { kOpenDatabase, kVersion, kWorkspaces };

  [[nodiscard]] std::span<const Member> members() const override {
    static const Member table[] = {
        {L"OpenDatabase", Kind::Method, {L"Name", L"Options", L"ReadOnly", L"Connect"}},
        {L"Version", Kind::Property},
        {L"Workspaces", Kind::Property},
    };
    return table;
  }
  [[nodiscard]] const wchar_t* className() const override { return L"DBEngine"; }

  void call(std::size_t index, bool, const Args& args, VARIANT& result) override {
    if (index == kVersion) return returnText(result, L"3.6");
    if (index == kWorkspaces) return returnObject(result, newWorkspaces(workspace_));
    const std::wstring name = args.text(0);
    // For a Jet file the options are True or False: exclusive or shared.
    const bool exclusive = args.boolean(1, false);
    const bool readOnly = args.boolean(2, false);
    const std::wstring connect = args.has(3) ? args.text(3) : std::wstring();
    // An empty text passes, and so does one that starts with a semicolon, such as ";A=1"; "A;B=1"
    // is refused.
    if (!connect.empty() && connect.front() != L';') {
      raise(error::kInvalidArgument, L"Only a connect text for a database file is supported.");
    }
    // The constructor raises when the file cannot be opened, so a failed open never yields a
    // database object.
    auto connection = std::make_shared<Connection>(workspace_, name, exclusive, readOnly);
    returnObject(result, newDatabase(std::move(connection)));
  }

 private:
  std::shared_ptr<Workspace> workspace_ = std::make_shared<Workspace>();
};

}  // namespace

IDispatch* newDbEngine() { return new DbEngine(); }

}  // namespace fake_dao
