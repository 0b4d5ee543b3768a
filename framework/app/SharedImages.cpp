/*
 * Reference-counts images shared by (path, variant). Get finds or makes the entry under the
 * store's mutex, counts one hold and hands back a SharedImageRef that points straight at the map
 * entry. Copying a ref adds a hold through SharedImages::Hold; destroying, reassigning or moving
 * over a ref gives its hold back through SharedImages::Release, which also sets holdReleased. The
 * later DeleteUnheld erases entries at zero holds only when that mark is set, so an image is never
 * deleted inside a ref's destructor.
 */
#include "framework/app/SharedImages.h"

#include "framework/graphics/DDImage.h"

namespace Quor {

SharedImageRef::SharedImageRef(SharedImages* store, SharedImageEntry* held) : owner(store), entry(held) {}

// A copy of an empty ref stays empty and touches no store; otherwise the shared image gains one
// hold.
SharedImageRef::SharedImageRef(const SharedImageRef& other) : owner(other.owner), entry(other.entry) {
  if (entry != nullptr) owner->Hold(*entry);
}

SharedImageRef& SharedImageRef::operator=(const SharedImageRef& other) {
  if (this != &other) {
    // Held first, so that assigning a hold to another hold on the same image never lets it go.
    if (other.entry != nullptr) other.owner->Hold(*other.entry);
    Release();
    owner = other.owner;
    entry = other.entry;
  }
  return *this;
}

// Moving takes over the hold without counting it again and leaves the source empty, so the
// source's destructor releases nothing.
SharedImageRef::SharedImageRef(SharedImageRef&& other) noexcept
    : owner(std::exchange(other.owner, nullptr)), entry(std::exchange(other.entry, nullptr)) {}

SharedImageRef& SharedImageRef::operator=(SharedImageRef&& other) noexcept {
  if (this != &other) {
    // This ref's own hold is given back before the other's is taken over; the other entry's count
    // is unchanged because that hold only changes owner.
    Release();
    owner = std::exchange(other.owner, nullptr);
    entry = std::exchange(other.entry, nullptr);
  }
  return *this;
}

SharedImageRef::~SharedImageRef() { Release(); }

DDImage* SharedImageRef::Get() const { return entry == nullptr ? nullptr : entry->image.get(); }

// Clearing both pointers makes a second Release, such as the destructor running after a
// move-assign, do nothing.
void SharedImageRef::Release() {
  if (entry != nullptr) owner->Release(*entry);
  owner = nullptr;
  entry = nullptr;
}

SharedImages::~SharedImages() = default;

SharedImageRef SharedImages::Get(const std::string& path, const std::string& variant, bool& isNew,
                                 const Maker& make) {
  const std::lock_guard guard(mutex);
  isNew = false;
  const auto key = std::make_pair(path, variant);
  auto found = entries.find(key);
  if (found == entries.end()) {
    // An empty Maker counts as no image; in that case nothing is stored, so a later request for
    // the same key tries to make it again.
    std::unique_ptr<DDImage> image = make ? make() : nullptr;
    if (!image) return {};
    // The entry starts at zero holds, and the increment below brings it to one for the returned
    // ref.
    found = entries.emplace(key, SharedImageEntry{std::move(image), 0}).first;
    isNew = true;
  }
  ++found->second.holds;
  return SharedImageRef(this, &found->second);
}

size_t SharedImages::DeleteUnheld() {
  const std::lock_guard guard(mutex);
  // When no hold has been released since the last sweep, no entry can have dropped to zero, so the
  // map is not scanned.
  if (!holdReleased) return 0;
  holdReleased = false;
  return std::erase_if(entries, [](const auto& item) { return item.second.holds == 0; });
}

size_t SharedImages::Count() const {
  const std::lock_guard guard(mutex);
  return entries.size();
}

void SharedImages::Hold(SharedImageEntry& entry) {
  const std::lock_guard guard(mutex);
  ++entry.holds;
}

void SharedImages::Release(SharedImageEntry& entry) {
  const std::lock_guard guard(mutex);
  --entry.holds;
  holdReleased = true;
}

}  // namespace Quor
