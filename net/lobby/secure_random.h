// The system's secure random source for everything the lobby must not let a
// stranger guess: invite codes, session ids, MQTT client ids and message
// nonces. There is deliberately no weaker fallback: a caller that gets false
// fails its operation instead.
#pragma once
#include <cstddef>

// Fills `len` bytes; false when the source could not supply all of them.
bool secure_random(void *out, size_t len);

// Tests stand in a source of their own (for instance one that always fails);
// null restores the system's.
typedef bool (*SecureRandomFn)(void *out, size_t len);
void secure_random_set_source(SecureRandomFn fn);
