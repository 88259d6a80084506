/*
 * Starts, stops and queries Windows services by name through the service control manager. Start
 * and stop share one routine: it opens the manager and the service with full access and returns at
 * once when the service already is in the goal state. Otherwise it sends the request and then
 * polls while the service reports the matching pending state. The last state seen goes back
 * through the optional out-pointer, even on failure, while a query opens with only the access it
 * needs and just reads the state.
 */
#include "fileops/services.h"

#include "common/unique_handle.h"
#include "common/win32_result.h"

#include <windows.h>

namespace setup {
namespace {

// The state to keep polling through and the state that counts as success.
struct ServiceGoal {
    DWORD pendingState;  // keep waiting while the service reports this
    DWORD finalState;
};

constexpr ServiceGoal kRunning{SERVICE_START_PENDING, SERVICE_RUNNING};
constexpr ServiceGoal kStopped{SERVICE_STOP_PENDING, SERVICE_STOPPED};

// For start and stop the out-pointer is optional: null means the caller does not want the state.
void Report(unsigned long* state, DWORD value) {
    if (state != nullptr) *state = value;
}

// Returns a Win32 error code; a null name fails with ERROR_INVALID_PARAMETER before anything is
// opened.
DWORD OpenNamedService(const char* name, DWORD managerAccess, DWORD serviceAccess, UniqueService& manager,
                  UniqueService& service) {
    if (name == nullptr) return ERROR_INVALID_PARAMETER;
    manager.reset(OpenSCManagerA(nullptr, nullptr, managerAccess));
    if (!manager) return GetLastError();
    service.reset(OpenServiceA(manager.get(), name, serviceAccess));
    if (!service) return GetLastError();
    return ERROR_SUCCESS;
}

// Sleeps a tenth of the wait hint (100 ms to 1 s) between queries; gives up once the hint has
// passed without the check point advancing.
DWORD WaitWhilePending(SC_HANDLE service, DWORD pendingState, SERVICE_STATUS& status) {
    DWORD lastCheckPoint = status.dwCheckPoint;
    DWORD clock = GetTickCount();
    while (status.dwCurrentState == pendingState) {
        DWORD pause = status.dwWaitHint / 10;
        // A 5000 ms hint gives 500 ms pauses, a 0 hint gives 100 ms and a 30000 ms hint gives 1000
        // ms.
        Sleep(pause < 100 ? 100 : pause > 1000 ? 1000 : pause);
        if (!QueryServiceStatus(service, &status)) return GetLastError();
        // The clock restarts on every advance of the check point, so a service that keeps
        // reporting progress may wait well past its hint.
        if (status.dwCheckPoint > lastCheckPoint) {
            lastCheckPoint = status.dwCheckPoint;
            clock = GetTickCount();
        } else if (GetTickCount() - clock > status.dwWaitHint) {
            // Giving up is not an error here: the caller sees the pending state and reports
            // ERROR_INVALID_SERVICE_CONTROL.
            break;
        }
    }
    return ERROR_SUCCESS;
}

template <typename Request>
unsigned long ChangeServiceState(const char* name, unsigned long* state, const ServiceGoal& goal, Request request) {
    UniqueService manager, service;
    SETUP_RETURN_IF_ERROR(OpenNamedService(name, SC_MANAGER_ALL_ACCESS, SERVICE_ALL_ACCESS, manager, service));

    SERVICE_STATUS status{};
    if (!QueryServiceStatus(service.get(), &status)) return GetLastError();
    // Already in the goal state: no request is sent, so stopping a stopped service or starting a
    // running one succeeds.
    if (status.dwCurrentState == goal.finalState) {
        Report(state, goal.finalState);
        return ERROR_SUCCESS;
    }
    if (!request(service.get(), status)) return GetLastError();
    // Queried again after the request, so the wait starts from the service's current state.
    if (!QueryServiceStatus(service.get(), &status)) return GetLastError();

    DWORD error = WaitWhilePending(service.get(), goal.pendingState, status);
    // Reported before the error check, so the caller gets the last known state even when a query
    // failed.
    Report(state, status.dwCurrentState);
    if (Failed(error)) return error;
    // A service that settles anywhere but the goal, such as a start that ends stopped, yields
    // ERROR_INVALID_SERVICE_CONTROL.
    return status.dwCurrentState == goal.finalState ? ERROR_SUCCESS : ERROR_INVALID_SERVICE_CONTROL;
}

}  // namespace

unsigned long StartServiceAndWait(const char* name, unsigned long* state) {
    return ChangeServiceState(name, state, kRunning,
                              [](SC_HANDLE service, SERVICE_STATUS&) { return StartServiceA(service, 0, nullptr) != FALSE; });
}

unsigned long StopServiceAndWait(const char* name, unsigned long* state) {
    return ChangeServiceState(name, state, kStopped, [](SC_HANDLE service, SERVICE_STATUS& status) {
        return ControlService(service, SERVICE_CONTROL_STOP, &status) != FALSE;
    });
}

unsigned long QueryServiceState(const char* name, unsigned long* state) {
    // Unlike start and stop, a query needs somewhere to put its answer.
    if (state == nullptr) return ERROR_INVALID_PARAMETER;
    UniqueService manager, service;
    SETUP_RETURN_IF_ERROR(OpenNamedService(name, SC_MANAGER_CONNECT, SERVICE_QUERY_STATUS, manager, service));
    SERVICE_STATUS status{};
    if (!QueryServiceStatus(service.get(), &status)) return GetLastError();
    *state = status.dwCurrentState;
    return ERROR_SUCCESS;
}

}  // namespace setup
