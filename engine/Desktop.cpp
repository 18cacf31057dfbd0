/*
 * Keeps one process-wide pointer to the installed desktop; Install() swaps it and returns the old
 * one for restoring.
 */
#include "engine/Desktop.h"

#include "engine/RecordingDesktop.h"

namespace engine {

namespace {
IDesktop* g_desktop = nullptr;
} // namespace

IDesktop& Desktop::Current() {
    return g_desktop ? *g_desktop : RecordingDesktop::Fallback();
}

IDesktop* Desktop::Install(IDesktop* desktop) {
    IDesktop* previous = g_desktop;
    g_desktop = desktop;
    return previous;
}

} // namespace engine
