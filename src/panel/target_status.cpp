#include "panel/target_status.h"

#include "host/host_api.h"
#include "store/shortcut_value.h"

namespace tavrin::panel {

namespace {

// The host's texts, read-only for the host; the slot type is what the item
// field takes.
char* statusTexts[host::kStatusTexts.count];
static_assert(kStatusMissing + 1 == host::kStatusTexts.count,
              "one text per status");

}  // namespace

StatusIndex StatusOf(const platform::OemText& value,
                     platform::PathExistencePass& existence) {
  // The store splits its values as untyped bytes of the stored form.
  const store::ShortcutTargets targets = store::SplitTargets(value.str());
  bool exists = false;
  bool missing = false;
  bool mask = false;
  for (const store::ShortcutTarget* target :
       {&targets.active, &targets.passive}) {
    if (!target->present || target->kind != store::TargetKind::Local) continue;
    if (store::IsMask(target->path)) {
      mask = true;
    } else if (existence.Exists(platform::OemText(target->path))) {
      exists = true;
    } else {
      missing = true;
    }
  }
  if (mask || (!exists && !missing)) return kStatusNone;
  if (exists && missing) return kStatusPartly;
  return exists ? kStatusExists : kStatusMissing;
}

void LoadStatusTexts() {
  for (int i = 0; i < host::kStatusTexts.count; ++i) {
    statusTexts[i] =
        const_cast<char*>(host::GetText(host::kStatusTexts.At(i)).c_str());
  }
}

char** StatusText(StatusIndex index) { return &statusTexts[index]; }

}  // namespace tavrin::panel
