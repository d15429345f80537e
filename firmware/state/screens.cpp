/*
 * Maps screen handlers to their routine names and back, through one table built from the
 * QVX7_SCREENS list. Both directions search the table linearly, and names must match exactly.
 */
#include "firmware/state/screens.h"

#include <cstring>

namespace {

struct ScreenEntry {
    const char *name;
    ScreenHandler handler;
};

// The stringised name and the handler's address come from the same list entry, so a screen added
// to the list gets both.
#define QVX7_SCREEN_ENTRY(name) {#name, &name},
constexpr ScreenEntry kScreens[] = {QVX7_SCREENS(QVX7_SCREEN_ENTRY)};
#undef QVX7_SCREEN_ENTRY

}  // namespace

const char *ScreenName(ScreenHandler screen)
{
    if (screen == nullptr) {
        return "none";
    }
    for (const ScreenEntry &entry : kScreens) {
        if (entry.handler == screen) {
            return entry.name;
        }
    }
    return "unknown";
}

ScreenHandler ScreenByName(const char *name)
{
    for (const ScreenEntry &entry : kScreens) {
        if (std::strcmp(entry.name, name) == 0) {
            return entry.handler;
        }
    }
    return nullptr;
}
