#pragma once

// Pushes what an open file holds down to the disk (fsync, or its Windows twin _commit), so that
// a line logged survives a crash or a power cut. A descriptor that has nothing to sync (a pipe,
// a terminal, /dev/null) counts as synced. On failure errno says why.
[[nodiscard]] bool syncFileDescriptor(int fd);
