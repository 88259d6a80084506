#pragma once
// Whether the running user holds the administrators' rights.

namespace setup {

bool IsAdministrator();

}  // namespace setup
