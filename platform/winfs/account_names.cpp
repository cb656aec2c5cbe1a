/*
 * Turns user and group numbers into account names, falling back to the decimal number, e.g.
 * "1005", when the system has no entry.
 */
#include "winfs/account_names.h"

#include <grp.h>
#include <pwd.h>

namespace winfs {

std::string UserName(uid_t user) {
    if (const passwd* entry = ::getpwuid(user)) return entry->pw_name;
    return std::to_string(user);
}

std::string GroupName(gid_t id) {
    if (const struct group* entry = ::getgrgid(id)) return entry->gr_name;
    return std::to_string(id);
}

} // namespace winfs
