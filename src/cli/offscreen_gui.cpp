// The offscreen QGuiApplication of the drawing subcommands, and PNG files written safely.
#include "cli/offscreen_gui.h"

#include <QBuffer>
#include <QGuiApplication>
#include <cstdio>
#include <span>

#include "cli/error_text.h"
#include "cli/terminal_text.h"
#include "mazefile/maze_file.h"

namespace kelvaro::cli {

OffscreenGui::OffscreenGui() {
  if (QGuiApplication::instance()) return;
  // A command line has no display to draw on, and must not fail for want of one.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "kelvaro-cli";
  static char* argv[] = {name, nullptr};
  // Start-up notes about the session (no runtime folder, no display) mean nothing to an
  // offscreen drawing; keep them off the command's stderr.
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
          std::fprintf(stderr, "kelvaro-cli: %s\n", TerminalText(text.toStdString()).c_str());
      });
  app_ = std::make_unique<QGuiApplication>(argc, argv);
  qInstallMessageHandler(previous);
}

OffscreenGui::~OffscreenGui() = default;

std::optional<std::string> SavePng(const QImage& image, const std::string& path) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return "cannot save " + path + ": the PNG could not be encoded";
  if (path == "-") {
    // Checked once at the end, where every command checks its standard output.
    std::fwrite(png.constData(), 1, static_cast<size_t>(png.size()), stdout);
    return std::nullopt;
  }
  const auto written =
      WriteFileSafely(path, std::span(reinterpret_cast<const uint8_t*>(png.constData()),
                                      static_cast<size_t>(png.size())));
  if (!written) return ErrorText(written.error());
  return std::nullopt;
}

}  // namespace kelvaro::cli
