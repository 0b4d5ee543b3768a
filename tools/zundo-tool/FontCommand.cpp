// zundo-tool font: measures and renders text in a bitmap font, as the game would draw it.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/automation/JsonValue.h"
#include "framework/files/ImageLoader.h"
#include "framework/files/PakInterface.h"
#include "framework/files/PngWriter.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Utf.h"

namespace ZundoTool {

namespace {

// Exit codes: 0 on success, 1 for a font or write failure, 2 for wrong usage.
constexpr int kSuccess = 0;
constexpr int kFailure = 1;
constexpr int kBadUsage = 2;
// Far beyond any line of game text; a damaged descriptor's absurd widths or heights would otherwise
// ask for a picture of many gigabytes.
constexpr int64_t kMaxCanvasSide = 32768;
// 64 << 20 is 67,108,864 pixels. A 32768 × 2048 picture just fits, while 32768 × 4096 is refused
// even though both sides pass the side limit.
constexpr int64_t kMaxCanvasPixels = int64_t{64} << 20;

int PrintFontUsage() {
  std::fprintf(
      stderr,
      "usage: zundo-tool font DESC [--size N] measure TEXT...\n"
      "       zundo-tool font DESC [--size N] render TEXT OUT.png\n"
      "  measure  prints the font's ascent, height and line spacing and each text's width as JSON\n"
      "  render   draws the text in white on a transparent picture as wide as the text\n"
      "  --size   draws at point size N instead of the descriptor's default\n"
      "Files are found as the game finds them: the descriptor on disk only, its pictures in main.pak\n"
      "when the working folder has one, else on disk; on disk in any letter case.\n");
  return kBadUsage;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "zundo-tool font: %s\n", message.c_str());
  return kFailure;
}

// The font's pictures, loaded as the game loads them (any format, alpha companions, archive first).
std::shared_ptr<Quor::MemoryImage> LoadPicture(const std::string& path) {
  // The shared_ptr takes ownership of the image the loader returns. A failed load leaves it empty.
  return std::shared_ptr<Quor::MemoryImage>(Quor::LoadDDImage(path, true, nullptr, nullptr));
}

// The font's error text with the line breaks of this system.
std::string ForTerminal(const std::u16string& text) {
  std::string out;
  for (const char c : Quor::ToUtf8(text)) {
    // Dropping every carriage return turns CRLF breaks into plain LF.
    if (c != '\r') out.push_back(c);
  }
  return out;
}

int Measure(Quor::ImageFont& font, const std::vector<std::string>& texts) {
  Quor::JsonValue report = Quor::JsonValue::MakeObject();
  report["ascent"] = font.GetAscent();
  report["height"] = font.GetHeight();
  report["line_spacing"] = font.GetLineSpacing();
  // A reference into the report, so the widths pushed below land in it, in the order the texts
  // were given.
  Quor::JsonValue& widths = report["widths"] = Quor::JsonValue::MakeArray();
  for (const std::string& text : texts) widths.Push(font.StringWidth(Quor::ToUtf16(text)));
  std::printf("%s\n", report.Serialize().c_str());
  return kSuccess;
}

int Render(Quor::ImageFont& font, const std::string& text, const std::string& outPath) {
  const std::u16string wide = Quor::ToUtf16(text);
  // At least 1 × 1, so an empty text still gives a picture.
  const int32_t width = std::max(1, font.StringWidth(wide));
  const int32_t height = std::max(1, font.GetHeight());
  // Multiplying as int64_t keeps the pixel count from overflowing 32 bits.
  if (width > kMaxCanvasSide || height > kMaxCanvasSide || int64_t{width} * height > kMaxCanvasPixels) {
    return Fail("the text would need a " + std::to_string(width) + "x" + std::to_string(height) +
                " picture, larger than the tool draws (" + std::to_string(kMaxCanvasSide) +
                " pixels a side, " + std::to_string(kMaxCanvasPixels) + " in all)");
  }
  Quor::MemoryImage canvas;
  canvas.Create(width, height);
  Quor::Graphics g(&canvas);
  g.SetFont(&font);
  g.SetColour(Quor::Color::White());
  // The text starts at x 0, with y set to the font's ascent.
  g.DrawString(wide, 0, font.GetAscent());
  std::string errorText;
  if (!Quor::WritePng(outPath, canvas.GetBits(), width, height, errorText)) return Fail(errorText);
  std::printf("wrote %s (%dx%d)\n", outPath.c_str(), width, height);
  return kSuccess;
}

}  // namespace

int RunFont(const std::vector<std::string>& args) {
  if (args.size() < 2) return PrintFontUsage();
  const std::string& descriptorPath = args[0];
  size_t next = 1;
  std::optional<int32_t> pointSize;
  if (args[next] == "--size") {
    // --size needs its value plus an action after it, so three arguments from this point.
    if (args.size() < next + 3) return PrintFontUsage();
    char* end = nullptr;
    const long size = std::strtol(args[next + 1].c_str(), &end, 10);
    // The whole argument must be decimal digits forming a number from 1 to 10000. Trailing
    // characters or an empty value fall back to the usage text.
    if (end == args[next + 1].c_str() || *end != '\0' || size <= 0 || size > 10000) return PrintFontUsage();
    pointSize = static_cast<int32_t>(size);
    next += 2;
  }
  const std::string action = args[next];
  // For measure, rest holds the texts. For render, it holds the text and the output path.
  const std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(next + 1), args.end());
  // Measure takes one or more texts; render takes exactly one text and one path.
  if (!(action == "measure" && !rest.empty()) && !(action == "render" && rest.size() == 2))
    return PrintFontUsage();

  // The game's file layer over the working folder, with its archive when there is one.
  Quor::PakInterface layer;
  // The layer stays alive until RunFont returns, so the font and its pictures are read through it.
  layer.AddArchive("main.pak");
  std::optional<std::u16string> descriptorError;
  Quor::FontServices services;
  services.loadImage = LoadPicture;
  // The font reports a bad descriptor through this callback instead of stopping the program. The
  // text is kept and checked once the constructor returns.
  services.reportFatalError = [&descriptorError](const std::u16string& text) { descriptorError = text; };
  Quor::ImageFont font(services, descriptorPath);
  if (descriptorError) return Fail(ForTerminal(*descriptorError));
  // The point size is applied only after the descriptor has loaded without error.
  if (pointSize) font.SetPointSize(*pointSize);

  return action == "measure" ? Measure(font, rest) : Render(font, rest[0], rest[1]);
}

}  // namespace ZundoTool
