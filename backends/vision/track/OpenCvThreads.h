#pragma once
// The trackers run OpenCV on the thread that calls them. OpenCV's own pool (libtbb workers)
// would split a frame's work over other threads and hand their memory back to the tracking
// thread through hand-overs that the thread sanitizer cannot see; and the tracker is measured
// and budgeted on one core, as on a phone's tracking thread.

namespace orv::vision {

// Once per process: OpenCV's parallel loops run on their caller, and OpenCV's lazily made
// matrix-expression singleton is made now, so that tracking threads started later never race
// to make it. Each tracker calls it as it is made, before any tracking thread starts; a
// program that wants OpenCV's pool after all (a benchmark) calls it first and then
// cv::setNumThreads.
void RunOpenCvOnCallingThreads();

}  // namespace orv::vision
