/*
 * Packs numbers, text, figures and pictures into a byte string and unpacks them again. Values are
 * stored as they lie in memory, without type marks, so reads must follow the order of the writes.
 * A failed read sets ok_ to false for good, and later reads then yield zero or empty values.
 */
#include "cmd/orvanta-track/ReportBytes.h"

#include <cstring>

namespace orv::track {
namespace {

// Checked before allocating, so a damaged length cannot ask for an absurd amount of memory. It
// limits bytes of text, entries of ms and pixels of a picture.
constexpr std::int64_t kMaxCount = 1 << 28;  // a length read back is believed up to this

}  // namespace

void ByteWriter::Raw(const void* data, std::size_t size) { bytes_.append(static_cast<const char*>(data), size); }
void ByteWriter::Int(std::int64_t value) { Raw(&value, sizeof value); }
void ByteWriter::Double(double value) { Raw(&value, sizeof value); }

void ByteWriter::Text(const std::string& text) {
    Int(static_cast<std::int64_t>(text.size()));
    Raw(text.data(), text.size());
}

void ByteWriter::Figures(const vision::EvaluationFigures& f) {
    Int(f.frames);
    Int(f.trackable);
    Int(f.hits);
    Int(f.wrong);
    Double(f.hitErrorSum);
    Double(f.measureLow);
    Double(f.measureHigh);
    Int(static_cast<std::int64_t>(f.ms.size()));
    Raw(f.ms.data(), f.ms.size() * sizeof(double));
}

void ByteWriter::Picture(const cv::Mat& bgr) {
    // Rows of a view into a larger picture have gaps between them; the clone closes them, so one
    // Raw call can take all the pixels.
    const cv::Mat packed = bgr.isContinuous() ? bgr : bgr.clone();
    Int(packed.rows);
    Int(packed.cols);
    Raw(packed.data, packed.total() * packed.elemSize());
}

bool ByteReader::Raw(void* data, std::size_t size) {
    // Comparing with what is left avoids the overflow that at_ + size could run into; at_ never
    // passes the end.
    if (!ok_ || bytes_.size() - at_ < size) {
        ok_ = false;
        std::memset(data, 0, size);
        return false;
    }
    std::memcpy(data, bytes_.data() + at_, size);
    at_ += size;
    return true;
}

std::int64_t ByteReader::Int() {
    std::int64_t value = 0;
    Raw(&value, sizeof value);
    return value;
}

double ByteReader::Double() {
    double value = 0.0;
    Raw(&value, sizeof value);
    return value;
}

std::string ByteReader::Text() {
    const std::int64_t size = Int();
    if (size < 0 || size > kMaxCount) ok_ = false;
    if (!ok_) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    Raw(text.data(), text.size());
    return ok_ ? text : std::string();
}

vision::EvaluationFigures ByteReader::Figures() {
    vision::EvaluationFigures f;
    f.frames = static_cast<int>(Int());
    f.trackable = static_cast<int>(Int());
    f.hits = static_cast<int>(Int());
    f.wrong = static_cast<int>(Int());
    f.hitErrorSum = Double();
    f.measureLow = Double();
    f.measureHigh = Double();
    const std::int64_t count = Int();
    if (count < 0 || count > kMaxCount) ok_ = false;
    if (!ok_) return {};
    // The count must be known before the values, as it sizes the buffer they are read into.
    f.ms.resize(static_cast<std::size_t>(count));
    Raw(f.ms.data(), f.ms.size() * sizeof(double));
    return ok_ ? f : vision::EvaluationFigures{};
}

cv::Mat ByteReader::Picture() {
    const std::int64_t rows = Int(), cols = Int();
    if (rows < 0 || cols < 0 || rows * cols > kMaxCount) ok_ = false;
    if (!ok_) return {};
    cv::Mat picture(static_cast<int>(rows), static_cast<int>(cols), CV_8UC3);
    Raw(picture.data, picture.total() * picture.elemSize());
    return ok_ ? picture : cv::Mat();
}

}  // namespace orv::track
