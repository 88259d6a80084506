/*
 * Stores the process-wide parent guard atomically; null, the start value, means no guard.
 */
#include "profile/registry_parent_guard.h"

#include <atomic>

namespace {
std::atomic<RegistryParentGuard> g_guard{nullptr};
}  // namespace

void SetRegistryParentGuard(RegistryParentGuard guard) { g_guard = guard; }

RegistryParentGuard CurrentRegistryParentGuard() { return g_guard; }
