#pragma once
// Makes freed large blocks go back to the system at once. The C library otherwise raises its
// threshold for serving blocks from its own pools each time a large block is freed, so the
// camera's and the decoders' buffers of a few megabytes (made and freed every frame on several
// threads) stay resident in each thread's pool and the peak grows by their sum. A no-op where
// the C library has no such threshold.

namespace orv {

// Call once at start, before other threads run.
void ReleaseLargeBlocksAtOnce();

}  // namespace orv
