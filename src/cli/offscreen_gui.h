// The Qt application the drawing subcommands need for fonts, made without any display.
#pragma once

#include <QGuiApplication>
#include <QImage>
#include <memory>
#include <optional>
#include <string>

namespace kelvaro::cli {

// A QGuiApplication on the offscreen platform for as long as it lives, unless one exists already.
// Declare it before the pictures and fonts it serves, so that it goes after them.
class OffscreenGui {
 public:
  OffscreenGui();
  ~OffscreenGui();
  OffscreenGui(const OffscreenGui&) = delete;
  OffscreenGui& operator=(const OffscreenGui&) = delete;

 private:
  std::unique_ptr<QGuiApplication> app_;
};

// Encodes `image` as PNG and writes it with WriteFileSafely, or to standard output for "-"; the
// reason on failure.
std::optional<std::string> SavePng(const QImage& image, const std::string& path);

}  // namespace kelvaro::cli
