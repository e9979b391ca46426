// The local time zone's IANA name and the region word of an invite code
// derived from it ("EU", "AF", "ASIA", "OCE", "SA", "NA", else "WORLD").
#pragma once
#include <cstddef>

// The zone name, at most cap - 1 characters: the TZ variable (without a
// leading ':'), else ICU's default zone, else the zone that /etc/localtime
// links to. Empty when no source names one.
void time_zone_name(char *out, size_t cap);
// The zone named by a link such as /etc/localtime: the part of its target
// after "zoneinfo/". False when `path` is no such link.
bool time_zone_from_link(const char *path, char *out, size_t cap);
// The region of a zone name by the first matching prefix.
const char *time_zone_region(const char *zone);
