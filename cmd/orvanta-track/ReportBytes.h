#pragma once
// What a report job sends back to the report from its own process: figures, text and
// pictures, as plain bytes in the order they were written (both ends are this tool).

#include "backends/vision/evaluation/Evaluation.h"

#include <cstdint>
#include <string>

#include <opencv2/core.hpp>

namespace orv::track {

class ByteWriter {
public:
    void Int(std::int64_t value);
    void Double(double value);
    void Text(const std::string& text);
    void Figures(const vision::EvaluationFigures& figures);
    void Picture(const cv::Mat& bgr);  // 8-bit, three channels
    const std::string& Bytes() const { return bytes_; }

private:
    void Raw(const void* data, std::size_t size);
    std::string bytes_;
};

// Reads what a ByteWriter wrote; once anything is missing every read gives 0 or empty and
// Ok() turns false.
class ByteReader {
public:
    explicit ByteReader(const std::string& bytes) : bytes_(bytes) {}
    std::int64_t Int();
    double Double();
    std::string Text();
    vision::EvaluationFigures Figures();
    cv::Mat Picture();
    bool Ok() const { return ok_; }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    bool Raw(void* data, std::size_t size);
    const std::string& bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace orv::track
