#pragma once
// What the page (and the browser tests driving it over DevTools) can ask the running app,
// through functions exported to JavaScript (window.orvanta in the site's loader):
//   orv_web_state()        {"scene":..., "frames":..., "objects":..., "language":..., "frameMeanMs":...,
//                          "pixelRatio":...} as JSON ("language": the stored preference;
//                          "pixelRatio": the canvas's drawing pixels per CSS pixel)
//   orv_web_shows(path)    1 when an object is at `path`
//   orv_web_locate(path)   1 and orv_web_point() = CSS x, y from the canvas's top-left where a
//                          finger presses the UI element or scene object at `path`
//   orv_web_log_contains(text)  1 when a line of the log's ring holds `text`
//   orv_web_text(path)     the text of the Text at `path`
//   orv_web_controls()     the controls a finger can reach, in CSS pixels, as JSON

namespace orv {

class WebHost;

void SetPageHooksHost(WebHost* host);

}  // namespace orv
