#pragma once
// Users and groups by the names the operator knows them by.
#include <string>

#include <sys/types.h>

namespace winfs {

// The account's name, or its number where the system has no name for it.
std::string UserName(uid_t user);
std::string GroupName(gid_t group);

} // namespace winfs
