#include "platform/posix/mounts/hidden_mounts.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace keyloom::posix {
namespace {

enum class Reach : std::uint8_t { kUnknown, kAsking, kReachable, kHidden };

// One mount point within the mount it sits on: the parent's id and the path.
using Place = std::pair<std::uint32_t, std::string_view>;

struct PlaceHash {
    std::size_t operator()(const Place& place) const {
        return std::hash<std::string_view>()(place.second) * 31 + place.first;
    }
};

class Walk {
  public:
    explicit Walk(const std::vector<MountEntry>& mounts)
        : mounts_(mounts), reach_(mounts.size(), Reach::kUnknown) {
        byId_.reserve(mounts.size());
        places_.reserve(mounts.size());
        for (std::size_t i = 0; i < mounts.size(); ++i) {
            byId_[mounts[i].mountId] = i;
            places_.insert({mounts[i].parentId, mounts[i].mountPoint});
        }
    }

    // Whether nothing hides this mount but, perhaps, a mount on top of it.
    bool Reached(std::size_t index) {
        if (reach_[index] == Reach::kUnknown) {
            reach_[index] = Reach::kAsking;
            reach_[index] = Decide(mounts_[index]) ? Reach::kReachable : Reach::kHidden;
        }
        // A table that loops (only a damaged one can) hides nothing by its loop.
        return reach_[index] != Reach::kHidden;
    }

    // Whether another mount is on top of this one, at the same place.
    bool Covered(std::size_t index) const {
        return places_.contains({mounts_[index].mountId, mounts_[index].mountPoint});
    }

  private:
    bool Decide(const MountEntry& mount) {
        const auto parent = byId_.find(mount.parentId);
        // The namespace's root mount, whose parent lies outside what this process sees.
        if (parent == byId_.end() || mount.parentId == mount.mountId) {
            return true;
        }
        if (!Reached(parent->second)) {
            return false;
        }
        // A mount in the same parent on a directory above this mount point, or on top of the
        // parent itself: the path walk turns into that one before it comes here.
        std::string_view above = mount.mountPoint;
        while (above.size() > 1) {
            const auto slash = above.find_last_of('/');
            if (slash == std::string_view::npos) {
                break;
            }
            above = above.substr(0, slash == 0 ? 1 : slash);
            if (places_.contains({mount.parentId, above})) {
                return false;
            }
        }
        return true;
    }

    const std::vector<MountEntry>& mounts_;
    std::vector<Reach> reach_;
    std::unordered_map<std::uint32_t, std::size_t> byId_;
    // Views of the mount points of mounts_, which outlives the walk.
    std::unordered_set<Place, PlaceHash> places_;
};

}  // namespace

std::vector<bool> ReachableMounts(const std::vector<MountEntry>& mounts) {
    Walk walk(mounts);
    std::vector<bool> reachable(mounts.size());
    for (std::size_t i = 0; i < mounts.size(); ++i) {
        reachable[i] = walk.Reached(i) && !walk.Covered(i);
    }
    return reachable;
}

}  // namespace keyloom::posix
