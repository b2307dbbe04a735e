#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Scene;

// Tells whether an asynchronous scene load has completed.
class SceneLoadOperation {
  public:
    bool isDone() const { return mDone; }

  private:
    friend class SceneLoader;
    bool mDone = false;
};

// The game's scenes by name and build index, each made by a content function,
// and the load requests. A load replaces every loaded scene; objects kept
// across scene loads survive it.
class SceneLoader {
  public:
    using Builder = std::function<void(Scene&)>;

    void Register(std::string name, int buildIndex, Builder builder);
    bool Has(const std::string& name) const { return mEntries.count(name) != 0; }
    std::optional<int> BuildIndexOf(const std::string& name) const;

    // Requests a load that completes at the start of a later frame.
    std::shared_ptr<const SceneLoadOperation> LoadAsync(const std::string& name);
    bool hasPendingLoad() const { return static_cast<bool>(mPending); }

  private:
    friend class World;
    struct Entry {
        int buildIndex;
        Builder builder;
    };
    struct Pending {
        std::string name;
        std::shared_ptr<SceneLoadOperation> operation;
        std::int64_t requestedInFrame;
    };

    std::map<std::string, Entry> mEntries;
    std::optional<Pending> mPending;
    std::int64_t mCurrentFrame = 0;

    const Entry* Find(const std::string& name) const;
    static void MarkDone(SceneLoadOperation& operation) { operation.mDone = true; }
};

}  // namespace engine
