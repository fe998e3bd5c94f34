/*
 * Puts the shared workspace behind IDispatch: a collection with a single name in it, and an object
 * whose methods forward to the workspace's transaction calls. Both keep a shared_ptr to the same
 * Workspace, so the objects handed out carry no transaction state of their own.
 */
#include <memory>

#include "collection_object.h"
#include "dispatch_object.h"
#include "objects.h"
#include "workspace.h"

namespace fake_dao {
namespace {

// Workspace: the session the engine's databases share, with its transaction.
class WorkspaceObject final : public DispatchObject {
 public:
  explicit WorkspaceObject(std::shared_ptr<Workspace> workspace)
      : workspace_(std::move(workspace)) {}

 protected:
  // The values are indexes into the table in members(), so the two must keep the same order.
  enum : std::size_t { kName, kBeginTrans, kCommitTrans, kRollback };

  [[nodiscard]] std::span<const Member> members() const override {
    static const Member table[] = {
        {L"Name", Kind::Property},
        {L"BeginTrans", Kind::Method},
        {L"CommitTrans", Kind::Method, {L"Options"}},
        {L"Rollback", Kind::Method},
    };
    return table;
  }
  [[nodiscard]] const wchar_t* className() const override { return L"Workspace"; }

  void call(std::size_t index, bool, const Args&, VARIANT& result) override {
    switch (index) {
      case kName:
        return returnText(result, kDefaultName);
      case kBeginTrans:
        return workspace_->beginTrans();
      case kCommitTrans:
        return workspace_->commitTrans();
      default:
        return workspace_->rollback();
    }
  }

 public:
  static constexpr const wchar_t* kDefaultName = L"#Default Workspace#";

 private:
  std::shared_ptr<Workspace> workspace_;
};

// Workspaces: the engine's one workspace, by number 0 or by name.
class Workspaces final : public CollectionObject {
 public:
  explicit Workspaces(std::shared_ptr<Workspace> workspace) : workspace_(std::move(workspace)) {}

 protected:
  [[nodiscard]] const wchar_t* className() const override { return L"Workspaces"; }
  [[nodiscard]] std::vector<std::wstring> itemNames() const override {
    return {WorkspaceObject::kDefaultName};
  }
  [[nodiscard]] IDispatch* item(const Args& args, const std::vector<std::wstring>& names) override {
    // Nothing is taken from this call: the one item is made whatever number or name led to it.
    collectionItem(args, names);
    // Each lookup makes a new object over the same Workspace, so a transaction begun through one
    // can be committed through another.
    return new WorkspaceObject(workspace_);
  }

 private:
  std::shared_ptr<Workspace> workspace_;
};

}  // namespace

IDispatch* newWorkspaces(std::shared_ptr<Workspace> workspace) {
  return new Workspaces(std::move(workspace));
}

}  // namespace fake_dao
