// The Qt application the drawing subcommands need for fonts, made without any display.
#pragma once

#include <QByteArray>
#include <QImage>
#include <optional>
#include <string>

namespace kelvaro::cli {

// Creates a QGuiApplication on the offscreen platform unless one exists already.
void EnsureGuiApplication();

// Encodes `image` as PNG and writes it with WriteFileSafely; the reason on failure.
std::optional<std::string> SavePng(const QImage& image, const std::string& path);

}  // namespace kelvaro::cli
