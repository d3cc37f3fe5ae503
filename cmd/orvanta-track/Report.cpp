/*
 * Films the pictures under test through the chosen clip sets, runs the trackers over them and
 * prints the figures, with an optional contact sheet. RunReport picks and filters the clips,
 * registers the targets with the trackers, and JobsOf cuts the clips into one job per run of equal
 * set. Jobs may run in child processes, so a job hands back its figures, listing and tiles only as
 * bytes; the merging loop must read them in exactly the order runJob wrote them. The coloured
 * pages skip that path and are run directly, after the jobs. A failed job does not stop the
 * report, but it turns the exit code to 1.
 */
#include "cmd/orvanta-track/Report.h"

#include "backends/headless/PngWriter.h"
#include "backends/vision/evaluation/ColouredPageReport.h"
#include "backends/vision/evaluation/ColouredPageSet.h"
#include "backends/vision/evaluation/Evaluation.h"
#include "backends/vision/evaluation/HeldOutEvaluation.h"
#include "backends/vision/mat/FrameMat.h"
#include "backends/vision/camera/ImageFile.h"
#include "backends/vision/track/ImageTracker.h"
#include "backends/vision/evaluation/PlainTracker.h"
#include "cmd/orvanta-track/ContentTargets.h"
#include "cmd/orvanta-track/PinnedWorkers.h"
#include "cmd/orvanta-track/ReportBytes.h"
#include "cmd/orvanta-track/TargetArgument.h"
#include "engine/ar/TargetDatabase.h"
#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace orv::track {
namespace {

// Gives all the pictures or none: a single argument or content target that cannot be read empties
// the whole list, which RunReport takes as an error. Content is loaded only when no picture was
// given on the command line.
std::vector<vision::EvaluationPicture> PicturesOf(const ReportOptions& options) {
    std::vector<vision::EvaluationPicture> pictures;
    if (!options.pictureArgs.empty()) {
        for (const std::string& arg : options.pictureArgs) {
            const std::optional<TargetArgument> target = ParseTargetArgument(arg);
            if (!target) return {};
            const cv::Mat picture = vision::LoadPicture(target->path);
            if (picture.empty()) return {};
            pictures.push_back({target->name, picture, target->widthMetres});
        }
        return pictures;
    }
    Resources resources(options.contentFolder);
    TargetDatabase database;
    if (!LoadContentDatabase(resources, database)) return {};
    for (const TargetDefinition& d : database.Definitions(resources)) {
        if (d.image.IsEmpty()) return {};
        // The clone gives the picture pixels of its own, since resources and database are both
        // gone when this function returns.
        pictures.push_back({d.name, vision::BgrOf(vision::MatView(d.image)).clone(), d.widthMetres});
    }
    return pictures;
}

// A frame with the true outline (green) and what each tracker shows (red for the first, blue
// for the second, of the filmed print or any other), labelled, at the sheet's tile size.
cv::Mat SheetTile(const CameraFrame& frame, std::string_view label, const vision::SyntheticTruth& truth,
                  const std::vector<TrackingResult>& results) {
    // Drawing happens on a clone, so the outlines never reach the pixels of the frame itself.
    cv::Mat tile = vision::BgrOf(vision::MatView(frame)).clone();
    auto outline = [&](const std::array<ImagePoint, 4>& corners, const cv::Scalar& colour) {
        std::vector<cv::Point> q;
        for (const ImagePoint& c : corners) q.emplace_back(cvRound(c.x), cvRound(c.y));
        // The line grows with the frame so that it survives the shrinking below: 1080 rows give 4
        // pixels, while 360 rows would give 1 and are raised to 2.
        cv::polylines(tile, q, true, colour, std::max(2, tile.rows / 240), cv::LINE_AA);
    };
    outline(truth.corners, {0, 220, 0});
    const cv::Scalar colours[] = {{40, 40, 255}, {255, 120, 0}};
    // Only two colours exist, so a third result would not be drawn. Colour goes by position: when
    // a single tracker runs, it is red whichever one it is.
    for (std::size_t i = 0; i < results.size() && i < 2; ++i)
        for (const TargetObservation& t : results[i].targets)
            if (t.found) outline(t.corners, colours[i]);
    // Every tile 640 wide and 480 high, a wider frame letterboxed.
    const double s = std::min(640.0 / tile.cols, 480.0 / tile.rows);
    cv::Mat fitted;
    // The smaller ratio keeps the whole frame inside the tile. A 1920x1080 frame gets s = 1/3 and
    // becomes 640x360, placed 60 rows down; a 480x360 frame gets s = 4/3 and fills the tile.
    cv::resize(tile, fitted, {}, s, s, s < 1.0 ? cv::INTER_AREA : cv::INTER_LINEAR);
    cv::Mat boxed(480, 640, CV_8UC3, cv::Scalar::all(40));
    fitted.copyTo(boxed(cv::Rect((640 - fitted.cols) / 2, (480 - fitted.rows) / 2, fitted.cols, fitted.rows)));
    // The label is written after the scaling, so it has the same size on each tile whatever the
    // frame's size.
    cv::putText(boxed, std::string(label), {10, 28}, cv::FONT_HERSHEY_SIMPLEX, 0.8, {255, 255, 255}, 2, cv::LINE_AA);
    return boxed;
}

// Lays the tiles out row by row, four to a row, and writes them at half size. Without tiles it
// returns false and logs nothing; a failed write is logged here, so the caller need not do it.
bool WriteSheet(const std::vector<cv::Mat>& tiles, const std::string& path) {
    if (tiles.empty()) return false;
    constexpr int kColumns = 4;
    // The grid takes its cell size from the first tile, so the tiles must all be alike, as
    // SheetTile makes them. copyTo fills the sheet's own pixels only while size and type match the
    // region.
    const cv::Size size = tiles[0].size();
    // Rounds up, so a last row that is not full still gets its place: 9 tiles give (9 + 3) / 4 = 3
    // rows.
    const int rows = (static_cast<int>(tiles.size()) + kColumns - 1) / kColumns;
    cv::Mat sheet(size.height * rows, size.width * kColumns, CV_8UC3, cv::Scalar::all(40));
    for (std::size_t i = 0; i < tiles.size(); ++i)
        tiles[i].copyTo(sheet(cv::Rect(static_cast<int>(i % kColumns) * size.width,
                                       static_cast<int>(i / kColumns) * size.height, size.width, size.height)));
    cv::Mat half, rgba;
    cv::resize(sheet, half, {}, 0.5, 0.5, cv::INTER_AREA);
    cv::cvtColor(half, rgba, cv::COLOR_BGR2RGBA);
    Image image;
    image.width = rgba.cols;
    image.height = rgba.rows;
    // One flat copy is enough because cvtColor has just allocated rgba, whose rows therefore lie
    // together without gaps, 4 bytes to a pixel.
    image.pixels.assign(rgba.data, rgba.data + rgba.total() * rgba.elemSize());
    if (WritePng(path, image)) return true;
    Log::Error("orvanta-track: cannot write the contact sheet ", path);
    return false;
}

// The frames of one job the first tracker misses or shows wrong, one line each.
void ListFrame(std::string& out, std::string_view set, int clipNumber, long long index, int picture,
               const vision::SyntheticTruth& truth, const TrackingResult& result) {
    char line[320];
    // A hit needs the filmed print itself, found and within kHitPixels; a different print that is
    // shown never counts as one.
    bool hit = false;
    double shownError = -1.0;  // of the filmed print, when shown
    for (const TargetObservation& t : result.targets) {
        // An error of -1 marks a target that is not the filmed print. It cannot be a hit, and when
        // found it is listed as wrong, with -1.0 as its distance.
        const double error = t.targetIndex == picture ? vision::CornerError(t, truth) : -1.0;
        hit = hit || (t.found && error >= 0.0 && error <= vision::kHitPixels);
        if (t.found && error >= 0.0) shownError = error;
        if (t.found && (error < 0.0 || error >= vision::kWrongPixels)) {
            std::snprintf(line, sizeof line, "wrong: %s clip %d frame %lld: %s shown %.1f px off (visible %.2f, covered %.2f, blur %.1f)\n",
                          std::string(set).c_str(), clipNumber, index, t.name.c_str(), error, truth.visible,
                          truth.covered, truth.blurPixels);
            out += line;
        }
    }
    // Frames that film no print, or show too little of it, are not counted as missed. A filmed
    // print shown beyond kHitPixels is missed too and its distance is given; if the error also
    // reaches kWrongPixels, the frame gets both lines.
    if (!hit && picture >= 0 && truth.visible >= vision::kTrackableVisible) {
        char shown[48] = "not shown";
        if (shownError >= 0.0) std::snprintf(shown, sizeof shown, "shown %.1f px off", shownError);
        std::snprintf(line, sizeof line, "missed: %s clip %d frame %lld, %s (visible %.2f, covered %.2f, blur %.1f)\n",
                      std::string(set).c_str(), clipNumber, index, shown, truth.visible, truth.covered, truth.blurPixels);
        out += line;
    }
}

// One job of the report: the clips of one set of either family, by their place in the family.
struct Job {
    // Tells which vector the numbers in clips point into: heldOutClips when true, the tuning clips
    // when false.
    bool heldOut = false;
    std::vector<std::size_t> clips;
};

// Starts a new job whenever the set differs from that of the clip before, so sets A, A, B give the
// jobs {0, 1} and {2}. Clips of one set must be neighbours to share a job. Tuning jobs come first,
// and no job mixes the two families because the held-out loop opens its own at i == 0.
std::vector<Job> JobsOf(std::size_t tuningClips, const std::vector<vision::EvaluationClip>& tuning,
                        const std::vector<vision::HeldOutClip>& heldOut) {
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < tuningClips; ++i) {
        if (i == 0 || tuning[i].condition != tuning[i - 1].condition) jobs.push_back({false, {}});
        jobs.back().clips.push_back(i);
    }
    for (std::size_t i = 0; i < heldOut.size(); ++i) {
        if (i == 0 || heldOut[i].category != heldOut[i - 1].category) jobs.push_back({true, {}});
        jobs.back().clips.push_back(i);
    }
    return jobs;
}

// The order matters: the first tracker is the one ListFrame judges and SheetTile draws in red. An
// unknown name gives an empty list, which RunReport reports.
std::vector<vision::EvaluationTracker> MakeTrackers(const std::string& only) {
    std::vector<vision::EvaluationTracker> trackers;
    if (only.empty() || only == "tracker") trackers.push_back({"tracker", std::make_unique<vision::ImageTracker>()});
    if (only.empty() || only == "plain") trackers.push_back({"plain", std::make_unique<vision::PlainTracker>()});
    return trackers;
}

}  // namespace

int RunReport(const ReportOptions& options) {
    cv::setNumThreads(1);  // one core, as on a phone's tracking thread
    const std::vector<vision::EvaluationPicture> pictures = PicturesOf(options);
    if (pictures.empty()) {
        Log::Error("orvanta-track: no pictures to evaluate (give PICTURE:WIDTH_METRES or --content DIR)");
        return 1;
    }
    const bool wantTuning = options.family.empty() || options.family == "tuning";
    const bool wantHeldOut = options.family.empty() || options.family == "held-out";
    if (!wantTuning && !wantHeldOut) {
        Log::Error("orvanta-track: no set family is called '", options.family, "' (tuning or held-out)");
        return 1;
    }
    // A negative picture means that the clip films no print, so any name asked for drops it. That
    // test also has to come before the cast, which would turn a negative number into a huge index.
    const auto filmsIt = [&](int picture, const std::vector<vision::EvaluationPicture>& targets) {
        return options.onlyFilming.empty() ||
               (picture >= 0 && targets[static_cast<std::size_t>(picture)].name == options.onlyFilming);
    };

    vision::EvaluationSettings settings;
    settings.seed = options.seed;
    settings.clipsPerPicture = options.clipsPerPicture;
    settings.conditionFrames = options.conditionFrames;
    std::vector<vision::EvaluationClip> clips;
    if (wantTuning) clips = vision::MakeEvaluationSet(pictures, settings);
    // An empty onlySet is found at position 0 of any name, so without the option no set is dropped
    // by its name. The filtering comes before the jobs are made, as they refer to clips by
    // position.
    std::erase_if(clips, [&](const vision::EvaluationClip& clip) {
        return !filmsIt(clip.picture, pictures) ||
               vision::ConditionName(clip.condition).find(options.onlySet) == std::string_view::npos;
    });

    // The held-out set's prints: the content's, then the other prints, all targets there.
    std::vector<cv::Mat> photos;
    // Starting with the content's pictures keeps their indices the same in both lists, so a clip's
    // picture number below pictures.size() means the same print in either. Without the held-out
    // set the list stays as it is and still serves for the printed header.
    std::vector<vision::EvaluationPicture> heldOutTargets = pictures;
    std::vector<vision::HeldOutClip> heldOutClips;
    vision::HeldOutSettings heldOutSettings;
    if (options.frames > 0) heldOutSettings.scoredFrames = options.frames;
    if (wantHeldOut) {
        std::string missing;
        photos = vision::LoadHeldOutPhotos(options.photoFolder, missing);
        if (photos.empty()) {
            Log::Error("orvanta-track: the held-out set needs the photographs of the Debian package ",
                       vision::HeldOutPhotoPackage(), " (cannot read ", missing, ")");
            return 1;
        }
        for (vision::EvaluationPicture& p : vision::MakeHeldOutPrints(photos)) heldOutTargets.push_back(std::move(p));
        // The number of content pictures tells where the other prints begin in heldOutTargets, so
        // they must be appended before this call.
        heldOutClips = vision::MakeHeldOutSet(heldOutTargets, static_cast<int>(pictures.size()), photos, heldOutSettings);
        std::erase_if(heldOutClips, [&](const vision::HeldOutClip& clip) {
            return !filmsIt(clip.picture, heldOutTargets) ||
                   vision::HeldOutCategoryName(clip.category).find(options.onlySet) == std::string_view::npos;
        });
    }

    // The coloured pages are coloured in only when one of their sets is asked for; they are
    // filmed after the other sets, in this process.
    const auto chosen = [&](vision::Condition set) {
        return vision::ConditionName(set).find(options.onlySet) != std::string_view::npos;
    };
    std::vector<vision::EvaluationClip> pageClips;
    if (wantTuning && (chosen(vision::Condition::PagesColouredTuning) || chosen(vision::Condition::PagesBlankTuning) ||
                       chosen(vision::Condition::PagesColouredHeldOut) || chosen(vision::Condition::PagesBlankHeldOut)))
        pageClips = vision::MakeColouredPageSets(pictures, settings);
    // One matching name is enough to have the page sets made, so those that were not asked for are
    // dropped here.
    std::erase_if(pageClips, [&](const vision::EvaluationClip& clip) {
        return !filmsIt(clip.picture, pictures) || !chosen(clip.condition);
    });

    std::vector<vision::EvaluationTracker> trackers = MakeTrackers(options.onlyTracker);
    // The held-out set has more targets than the tuning set, so each family gets trackers of its
    // own; shared ones would search for the extra prints in the tuning clips as well.
    std::vector<vision::EvaluationTracker> heldOutTrackers = MakeTrackers(options.onlyTracker);
    if ((clips.empty() && heldOutClips.empty() && pageClips.empty()) || trackers.empty()) {
        Log::Error("orvanta-track: no set matches '", options.onlySet, "', no print is called '", options.onlyFilming,
                   "' or no tracker is called '", options.onlyTracker, "'");
        return 1;
    }
    // The page clips are filmed with the tuning trackers, so these need their targets even when no
    // tuning clip is left. A family without clips skips the registration.
    if ((!clips.empty() || !pageClips.empty()) && !vision::AddEvaluationTargets(pictures, trackers)) return 1;
    if (!heldOutClips.empty() && !vision::AddEvaluationTargets(heldOutTargets, heldOutTrackers)) return 1;

    // Each set runs in a process of its own on a core of its own; the figures come back as bytes.
    const std::vector<Job> jobs = JobsOf(clips.size(), clips, heldOutClips);
    const bool sheet = !options.sheetPath.empty();
    // Runs one job and packs its outcome. What it changes in captured variables may be lost with
    // the child process, so whatever the report needs has to go into the returned bytes: the count
    // and figures, then the listing, then the tiles.
    const auto runJob = [&](int j) {
        const Job& job = jobs[static_cast<std::size_t>(j)];
        std::string listing;
        std::vector<std::pair<cv::Mat, bool>> tiles;  // (tile, from the held-out set)
        ByteWriter out;
        if (!job.heldOut) {
            std::vector<vision::EvaluationClip> mine;
            for (std::size_t c : job.clips) mine.push_back(clips[c]);
            const vision::EvaluationObserver observer = [&](const vision::EvaluationClip& clip, const CameraFrame& frame,
                                                            const vision::SyntheticTruth& truth,
                                                            const std::vector<TrackingResult>& results) {
                // Turns the clip's place within this job back into its place in the family: with
                // job.clips {4, 5}, the second clip gives 5. This holds only while the observer is
                // handed the elements of mine themselves, not copies.
                const std::size_t number = job.clips[static_cast<std::size_t>(&clip - mine.data())];
                // The tile shows the middle of the scored part of the job's first clip: with a
                // lead-in of 20 and 80 frames in all it is frame 20 + 60 / 2 = 50.
                if (sheet && number == job.clips.front() &&
                    frame.index == clip.leadIn + (clip.camera.frameCount - clip.leadIn) / 2)
                    tiles.emplace_back(SheetTile(frame, vision::ConditionName(clip.condition), truth, results), false);
                // Lead-in frames are not scored, so they are not listed either.
                if (options.listFrames && frame.index >= clip.leadIn)
                    ListFrame(listing, vision::ConditionName(clip.condition), static_cast<int>(number), frame.index,
                              clip.picture, truth, results[0]);
            };
            const vision::EvaluationResults results = vision::RunEvaluation(mine, trackers, observer);
            // The number of trackers is not sent: each set is followed by one block of figures per
            // tracker, and the reader counts on its own trackers.size(), which comes from the same
            // options.
            out.Int(static_cast<std::int64_t>(results.sets.size()));
            for (std::size_t s = 0; s < results.sets.size(); ++s) {
                out.Int(static_cast<std::int64_t>(results.sets[s]));
                for (const vision::EvaluationFigures& f : results.figures[s]) out.Figures(f);
            }
        } else {
            std::vector<vision::HeldOutClip> mine;
            for (std::size_t c : job.clips) mine.push_back(heldOutClips[c]);
            const vision::HeldOutObserver observer = [&](const vision::HeldOutClip& clip, const CameraFrame& frame,
                                                         const vision::HeldOutTruth& truth,
                                                         const std::vector<TrackingResult>& results) {
                const std::size_t number = job.clips[static_cast<std::size_t>(&clip - mine.data())];
                // Brings the held-out truth into the tuning set's form, so that SheetTile and
                // ListFrame serve both families.
                const vision::SyntheticTruth scoring = vision::ScoringTruth(truth);
                if (sheet && number == job.clips.front() &&
                    frame.index == clip.leadIn + (clip.scene.frameCount - clip.leadIn) / 2)
                    tiles.emplace_back(SheetTile(frame, vision::HeldOutCategoryName(clip.category), scoring, results), true);
                if (options.listFrames && frame.index >= clip.leadIn)
                    ListFrame(listing, std::string("held-out ") + std::string(vision::HeldOutCategoryName(clip.category)),
                              static_cast<int>(number), frame.index, clip.picture, scoring, results[0]);
            };
            const vision::HeldOutResults results = vision::RunHeldOut(mine, heldOutTrackers, observer);
            // A cell is its category, the frame's width and height, then one block of figures per
            // tracker. The merging loop depends on this order.
            out.Int(static_cast<std::int64_t>(results.cells.size()));
            for (const vision::HeldOutCell& cell : results.cells) {
                out.Int(static_cast<std::int64_t>(cell.category));
                out.Int(cell.frame.width);
                out.Int(cell.frame.height);
                for (const vision::EvaluationFigures& f : cell.figures) out.Figures(f);
            }
        }
        out.Text(listing);
        out.Int(static_cast<std::int64_t>(tiles.size()));
        for (const auto& [tile, fromHeldOut] : tiles) {
            // The flag goes before the picture because the reader needs it first, to choose the
            // list the tile belongs to.
            out.Int(fromHeldOut);
            out.Picture(tile);
        }
        return out.Bytes();
    };

    // The number at a time is capped by the number of jobs: 3 jobs on 8 usable cores, with no
    // --jobs given, print 3.
    std::printf("tuning set: seed %u, %zu clips (%d scored frames each after a %d-frame lead-in; %d unrelated "
                "frames), 640x480\nheld-out set: seed %u, %zu clips (%d scored frames each after a %d-frame lead-in), "
                "frames 480x360 to 1920x1080, photographs of the Debian package %s\n"
                "%zu jobs, each in a process on one core (%d at a time), OpenCV on %d thread\nprints:",
                settings.seed, clips.size(), settings.conditionFrames, settings.leadInFrames, settings.unrelatedFrames,
                heldOutSettings.seed, heldOutClips.size(), heldOutSettings.scoredFrames, heldOutSettings.leadInFrames,
                std::string(vision::HeldOutPhotoPackage()).c_str(), jobs.size(),
                std::min<int>(options.jobs > 0 ? options.jobs : static_cast<int>(UsableCores().size()),
                              static_cast<int>(jobs.size())),
                cv::getNumThreads());
    for (const vision::EvaluationPicture& p : heldOutTargets)
        std::printf(" %s (%dx%d, %.3f m)", p.name.c_str(), p.picture.cols, p.picture.rows, p.widthMetres);
    std::printf("\n\n");
    // The clock starts after the clips are made and the targets registered, so the time printed at
    // the end covers the jobs, the coloured pages and the printing.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<std::optional<std::string>> outputs =
        RunPinned(static_cast<int>(jobs.size()), options.jobs > 0 ? options.jobs : static_cast<int>(UsableCores().size()),
                  runJob);

    vision::EvaluationResults tuning;
    vision::HeldOutResults heldOut;
    // One loop names the trackers for both families, as both lists were made from the same option
    // and so hold the same trackers in the same order.
    for (const vision::EvaluationTracker& t : trackers) tuning.trackers.push_back(t.name), heldOut.trackers.push_back(t.name);
    std::vector<cv::Mat> tuningTiles, heldOutTiles;
    bool complete = true;
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        // A job without output leaves its set out of the tables; the others are still merged and
        // printed, and the exit code becomes 1.
        if (!outputs[j]) {
            complete = false;
            continue;
        }
        ByteReader in(*outputs[j]);
        const std::int64_t count = in.Int();
        // Once the bytes run out each read gives zero, so Ok() has to end the loop; a damaged
        // count could otherwise keep it going for very long.
        for (std::int64_t n = 0; n < count && in.Ok(); ++n) {
            if (!jobs[j].heldOut) {
                const auto condition = static_cast<vision::Condition>(in.Int());
                // Figures of a condition met before are added to its entry, so a set split over
                // several jobs still ends as one row. Held-out cells are appended as they come.
                auto set = std::find(tuning.sets.begin(), tuning.sets.end(), condition);
                if (set == tuning.sets.end()) {
                    // sets and figures run in parallel, so both must grow together; the position
                    // in one is used as the index into the other.
                    tuning.sets.push_back(condition);
                    tuning.figures.emplace_back(trackers.size());
                    // The push_back may have moved the elements, so the iterator is taken afresh.
                    set = tuning.sets.end() - 1;
                }
                for (vision::EvaluationFigures& f : tuning.figures[static_cast<std::size_t>(set - tuning.sets.begin())])
                    f.Add(in.Figures());
            } else {
                vision::HeldOutCell cell;
                cell.category = static_cast<vision::HeldOutCategory>(in.Int());
                cell.frame.width = static_cast<int>(in.Int());
                cell.frame.height = static_cast<int>(in.Int());
                for (std::size_t t = 0; t < trackers.size(); ++t) cell.figures.push_back(in.Figures());
                heldOut.cells.push_back(std::move(cell));
            }
        }
        // Listings are printed here rather than by the jobs, so they come out in job order however
        // the processes overlapped.
        std::fputs(in.Text().c_str(), stdout);
        const std::int64_t tileCount = in.Int();
        for (std::int64_t n = 0; n < tileCount && in.Ok(); ++n) {
            const bool fromHeldOut = in.Int() != 0;
            (fromHeldOut ? heldOutTiles : tuningTiles).push_back(in.Picture());
        }
        // Bytes left over count as damage just like missing ones: they mean that the writing and
        // the reading no longer agree.
        if (!in.Ok() || !in.AtEnd()) {
            Log::Error("orvanta-track: job ", j, " sent back damaged figures");
            complete = false;
        }
    }
    if (!clips.empty()) {
        std::printf("\n== tuning set\n");
        vision::PrintEvaluationReport(tuning, stdout);
    }
    if (!heldOutClips.empty()) {
        std::printf("\n== held-out set (never tuned on)\n");
        vision::PrintHeldOutReport(heldOut, stdout);
    }
    if (!pageClips.empty()) {
        vision::FirstSightings sightings;
        std::string listing;
        const vision::EvaluationResults pages = vision::RunEvaluation(
            pageClips, trackers,
            [&](const vision::EvaluationClip& clip, const CameraFrame& frame, const vision::SyntheticTruth& truth,
                const std::vector<TrackingResult>& results) {
                // Sightings are given the lead-in frames too, while the listing below starts with
                // the scored ones. Clip numbers in that listing count within pageClips, not within
                // the tuning clips.
                sightings.Observe(clip, frame, truth, results);
                if (options.listFrames && frame.index >= clip.leadIn)
                    ListFrame(listing, vision::ConditionName(clip.condition), static_cast<int>(&clip - pageClips.data()),
                              frame.index, clip.picture, truth, results[0]);
            });
        std::fputs(listing.c_str(), stdout);
        std::printf("\n== coloring pages coloured all over, and the same clips of the blank pages\n");
        vision::PrintColouredPageReport(pages, sightings, stdout);
    }
    if (sheet) {
        // Tuning tiles come first, then the held-out ones; the coloured pages add none. A sheet
        // that cannot be written does not change the exit code.
        tuningTiles.insert(tuningTiles.end(), heldOutTiles.begin(), heldOutTiles.end());
        if (WriteSheet(tuningTiles, options.sheetPath))
            std::printf("contact sheet: %s (green: truth, red: the first tracker, blue: the second)\n",
                        options.sheetPath.c_str());
    }
    std::printf("\n(%.0f s)\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!complete) {
        Log::Error("orvanta-track: some sets did not finish; their figures are missing above");
        return 1;
    }
    return 0;
}

}  // namespace orv::track
