/*
 * Reads the screen into a texture, optionally stamps a QR code onto it, and saves it as a PNG. The
 * three public captures differ in the stamp that they hand to CaptureAndSave, which does the
 * reading, encoding, saving and error handling. A stamp reports trouble by throwing. Temporary
 * textures sit in Scratch, so they are destroyed on the error path too.
 */
#include "resources/media/screenshot.h"

#include "foundation/logging/log.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/render/screen.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/threads/threads.h"
#include "resources/res_manager.h"

#include <qrencode.h>

namespace qx {

using namespace Engine;

namespace {

constexpr int readyMadeStep = 49;
// The white margin on each side of the code, counted in modules; scanners need it to find the
// code.
constexpr int borderModules = 4;

/// A picture that is destroyed at the end of the scope.
struct Scratch {
    ~Scratch() { EngineObject::Destroy(picture); }
    Ref<Texture2D> picture;
};

int StampWidth() {
    return Truncate(static_cast<float>(std::min(Screen::width(), Screen::height())) * Screenshot::qrSizeFactor);
}

void StampPicture(Texture2D& capture, const std::string& path) {
    Ref<Texture2D> code = Cast<Texture2D>(ResManager::LoadRes(path, TypeOf<Texture2D>()));
    int size = code->width();
    Scratch reduced;
    // The target is rounded down to a multiple of the step. A shorter screen side of 1080 gives
    // 216, then 216 / 49 = 4 steps, so 196 pixels. A picture that is no wider than the target is
    // stamped at its own size.
    if (const int target = StampWidth() / readyMadeStep * readyMadeStep; target < size) {
        size = std::max(target, Screenshot::minTargetQRWidth);
        // Just the reduced copy goes into Scratch; the loaded asset is not destroyed here. The
        // scaled width is rounded up, so it has at least the size pixels read below. The height
        // must suffice too, so the picture must be at least as tall as it is wide.
        code = reduced.picture = Screenshot::ScaleTextureBilinear(code, static_cast<float>(size) / code->width());
    }
    capture.SetPixels(0, 0, size, size, code->GetPixels(0, 0, size, size));
}

void StampText(Texture2D& capture, const std::string& text) {
    // Version 0 lets the library pick the smallest code that holds the data, and level Q adds
    // error correction. The result is null on failure and must be released with QRcode_free.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                          QR_ECLEVEL_Q),
        QRcode_free);
    if (!code)
        throw ArgumentException("The text is too long for a QR code.");
    const int modules = code->width + 2 * borderModules;
    // Whole pixels per module keep the edges sharp, at the cost of a slightly smaller stamp. A
    // code of 21 modules has 29 with its margins; 216 / 29 gives 7 pixels each, so the stamp is
    // 203 wide. More modules than pixels gives 0, which is refused below.
    const int pixelsPerModule = std::max(StampWidth(), Screenshot::minTargetQRWidth) / modules;
    if (pixelsPerModule == 0)
        throw ArgumentException("The text's QR code does not fit the screen.");

    // Positions in the margin fall outside the code and count as light. The lowest bit of a
    // module's byte holds its colour; the other bits are flags of the library.
    const auto isDark = [&](int column, int row) {
        return std::min(column, row) >= 0 && std::max(column, row) < code->width &&
               code->data[row * code->width + column] & 1;
    };
    const int size = modules * pixelsPerModule;
    std::vector<Color> pixels;
    // Texture rows run from the bottom up but the code's rows from the top down, so the last row
    // is written first.
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x)
            pixels.push_back(isDark(x / pixelsPerModule - borderModules, y / pixelsPerModule - borderModules)
                                 ? Color::black()
                                 : Color::white());
    capture.SetPixels(0, 0, size, size, Array<Color>(std::move(pixels)));
}

// The thread check stands outside the try, so a call from the wrong thread raises instead of
// giving none.
std::optional<std::string> CaptureAndSave(const std::function<void(Texture2D&)>& stamp) {
    MainThread::Require("Screenshot");
    try {
        const Scratch capture{New<Texture2D>(Screen::width(), Screen::height(), TextureFormat::RGB24)};
        capture.picture->ReadPixels(Rect(0, 0, Screen::width(), Screen::height()), 0, 0);
        stamp(*capture.picture);
        std::string path =
            fmt::format("{}/screenshot/{}.png", Application::persistentDataPath(), Screenshot::screenShotFileName);
        // The file name is fixed, so each capture replaces the one before.
        Files::WriteAtomically(path, ViewOf(capture.picture->EncodeToPNG()));
        return path;
    } catch (const std::exception& error) {
        Log::Info("ScreenCaptrueError:{}", FullText(error));
        return std::nullopt;
    }
}

/// The two source pixels around the middle of a target pixel, and the weight of the second.
struct Span {
    Span(int target, float factor, int sourceSize) {
        // Maps pixel centres, not corners. With factor 0.5, target 0 lies at 0.5 / 0.5 - 0.5 =
        // 0.5, halfway between source pixels 0 and 1.
        const float place = (static_cast<float>(target) + 0.5f) / factor - 0.5f;
        // Rounding the target size up can reach past the edge: 5 pixels at 0.5 give 3, and target
        // 2 lies at 4.5. Both indices then become 4, and the weight has no effect.
        first = std::min(sourceSize - 1, Truncate(std::floor(place)));
        second = std::min(sourceSize - 1, first + 1);
        weight = place - static_cast<float>(first);
        // Happens when enlarging: with factor 2, target 0 lies at -0.25, which floors to -1.
        if (first < 0)
            ThrowIndexOutOfRange(first, sourceSize);
    }

    int first;
    int second;
    float weight;
};

}

std::optional<std::string> Screenshot::Capture() {
    return CaptureAndSave([](Texture2D&) {});
}

std::optional<std::string> Screenshot::CaptureWithQR(const std::optional<std::string>& qrcodePath) {
    if (!qrcodePath || qrcodePath->empty())
        return std::nullopt;
    return CaptureAndSave([&](Texture2D& capture) { StampPicture(capture, *qrcodePath); });
}

std::optional<std::string> Screenshot::CaptureWithQRText(const std::optional<std::string>& text) {
    if (!text || text->empty())
        return std::nullopt;
    return CaptureAndSave([&](Texture2D& capture) { StampText(capture, *text); });
}

// Blends the two nearest columns within each of the two nearest rows, then blends those two
// results. The new texture is the caller's to destroy.
Ref<Texture2D> Screenshot::ScaleTextureBilinear(const Ref<Texture2D>& originalTexture, float scaleFactor) {
    const int sourceWidth = originalTexture->width();
    const int width = Truncate(std::ceil(static_cast<float>(sourceWidth) * scaleFactor));
    const int height = Truncate(std::ceil(static_cast<float>(originalTexture->height()) * scaleFactor));
    Texture::CheckSize(width, height);
    const Array<Color> source = originalTexture->GetPixels();
    std::vector<Color> pixels;
    for (int y = 0; y < height; ++y) {
        const Span rows(y, scaleFactor, originalTexture->height());
        for (int x = 0; x < width; ++x) {
            const Span columns(x, scaleFactor, sourceWidth);
            const auto along = [&](int row) {
                return Color::Lerp(source[row * sourceWidth + columns.first],
                                   source[row * sourceWidth + columns.second], columns.weight);
            };
            pixels.push_back(Color::Lerp(along(rows.first), along(rows.second), rows.weight));
        }
    }
    const Ref<Texture2D> scaled = New<Texture2D>(width, height);
    scaled->SetPixels(Array<Color>(std::move(pixels)));
    return scaled;
}

}
