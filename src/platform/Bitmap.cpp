#include "platform/Bitmap.h"

#include "platform/BmpLayout.h"
#include "platform/Canvas.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <unordered_map>

namespace pixfmt {

int bytesForCode(int code)
{
    switch (code) {
    case Bits8: return 1;
    case Bits16: return 2;
    case Bits24: return 3;
    case Bits32: return 4;
    default: return -1;
    }
}

int codeForBytes(int bytes)
{
    switch (bytes) {
    case 1: return Bits8;
    case 2: return Bits16;
    case 3: return Bits24;
    default: return Bits32;
    }
}

bool isValidCode(int code) { return bytesForCode(code) > 0; }

} // namespace pixfmt

namespace palette8 {

namespace {

QVector<QRgb> buildPalette()
{
    // The static colours that an 8-bit display always had: ten at the start,
    // ten at the end; the cube and grey steps in between.
    const QRgb first[10] = {qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0),
                            qRgb(0, 0, 128), qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                            qRgb(192, 220, 192), qRgb(166, 202, 240)};
    const QRgb last[10] = {qRgb(255, 251, 240), qRgb(160, 160, 164), qRgb(128, 128, 128), qRgb(255, 0, 0),
                           qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255),
                           qRgb(0, 255, 255), qRgb(255, 255, 255)};
    QVector<QRgb> pal(first, first + 10);
    auto known = [&](QRgb c) {
        return std::find(pal.begin(), pal.end(), c) != pal.end() ||
               std::find(std::begin(last), std::end(last), c) != std::end(last);
    };
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) {
                QRgb c = qRgb(r * 51, g * 51, b * 51);
                if (!known(c))
                    pal.append(c);
            }
    for (int v = 8; pal.size() < 246 && v < 256; v += 8) {
        QRgb c = qRgb(v, v, v);
        if (!known(c))
            pal.append(c);
    }
    pal.append(QVector<QRgb>(last, last + 10));
    return pal;
}

} // namespace

const QVector<QRgb>& colours()
{
    static const QVector<QRgb> pal = buildPalette();
    return pal;
}

uint8_t indexOf(QRgb c)
{
    static const std::unordered_map<QRgb, uint8_t> exact = [] {
        std::unordered_map<QRgb, uint8_t> m;
        const auto& pal = colours();
        for (int i = 0; i < pal.size(); ++i)
            m.emplace(pal[i] | 0xFF000000u, uint8_t(i));
        return m;
    }();
    c |= 0xFF000000u;
    if (auto it = exact.find(c); it != exact.end())
        return it->second;
    const auto& pal = colours();
    int best = 0;
    int bestDist = INT_MAX;
    for (int i = 0; i < pal.size(); ++i) {
        int dr = qRed(pal[i]) - qRed(c), dg = qGreen(pal[i]) - qGreen(c), db = qBlue(pal[i]) - qBlue(c);
        int d = dr * dr + dg * dg + db * db;
        if (d < bestDist) {
            bestDist = d;
            best = i;
        }
    }
    return uint8_t(best);
}

} // namespace palette8

namespace {

QImage::Format qtFormat(int code)
{
    switch (code) {
    case pixfmt::Bits8: return QImage::Format_Indexed8;
    case pixfmt::Bits16: return QImage::Format_RGB16;
    case pixfmt::Bits24: return QImage::Format_BGR888;
    default: return QImage::Format_RGB32;
    }
}

QImage unfilledImage(int w, int h, int code)
{
    QImage img(std::max(w, 0), std::max(h, 0), qtFormat(code));
    if (!img.isNull() && code == pixfmt::Bits8)
        img.setColorTable(palette8::colours());
    return img;
}

void whiten(QImage& img, int code)
{
    if (img.isNull())
        return;
    if (code == pixfmt::Bits8)
        img.fill(palette8::indexOf(qRgb(255, 255, 255)));
    else
        img.fill(Qt::white);
}

QImage whiteImage(int w, int h, int code)
{
    QImage img = unfilledImage(w, h, code);
    whiten(img, code);
    return img;
}

// The image in another pixel format, or a null image when memory runs out.
// The toolkit converts large images on its thread pool and waits for the
// pool's threads; where memory is short those cannot start and the wait
// never ends. Converted a band of rows at a time, each too small for the
// pool, a failed allocation is a null image instead.
QImage convertedInBands(const QImage& src, QImage::Format format)
{
    if (src.isNull() || src.format() == format)
        return src;
    QImage out(src.size(), format);
    if (out.isNull())
        return out;
    // What the toolkit's conversion keeps besides the pixels: a resaved
    // picture keeps its resolution.
    out.setDotsPerMeterX(src.dotsPerMeterX());
    out.setDotsPerMeterY(src.dotsPerMeterY());
    out.setOffset(src.offset());
    out.setColorSpace(src.colorSpace());
    for (const QString& key : src.textKeys())
        out.setText(key, src.text(key));
    // The toolkit shares the work out from 65 536 pixels on.
    const int rows = std::max(1, 0xFFFF / std::max(src.width(), 1));
    const qsizetype rowBytes = std::min(out.bytesPerLine(), qsizetype((qint64(src.width()) * out.depth() + 7) / 8));
    for (int y = 0; y < src.height(); y += rows) {
        const int n = std::min(rows, src.height() - y);
        QImage band(src.constScanLine(y), src.width(), n, src.bytesPerLine(), src.format());
        if (src.format() == QImage::Format_Indexed8 || src.depth() == 1)
            band.setColorTable(src.colorTable());
        const QImage converted = band.convertToFormat(format);
        if (converted.isNull())
            return QImage();
        if (y == 0 && format == QImage::Format_Indexed8)
            out.setColorTable(converted.colorTable());
        for (int i = 0; i < n; ++i)
            std::memcpy(out.scanLine(y + i), converted.constScanLine(i), size_t(rowBytes));
    }
    return out;
}

// Any image to the 8-bit format with the fixed palette.
QImage toIndexed(const QImage& src)
{
    QImage rgb = convertedInBands(src, QImage::Format_RGB32);
    if (rgb.isNull())
        return rgb;
    QImage out(rgb.size(), QImage::Format_Indexed8);
    if (out.isNull())
        return out;
    out.setColorTable(palette8::colours());
    std::unordered_map<QRgb, uint8_t> cache;
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* o = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            auto it = cache.find(in[x]);
            if (it == cache.end())
                it = cache.emplace(in[x], palette8::indexOf(in[x])).first;
            o[x] = it->second;
        }
    }
    return out;
}

// The image in the format of the code; a null image when memory runs out.
QImage convertTo(const QImage& src, int code)
{
    if (src.isNull())
        return src;
    if (code == pixfmt::Bits8) {
        if (src.format() == QImage::Format_Indexed8 && src.colorTable() == palette8::colours())
            return src;
        return toIndexed(src);
    }
    QImage::Format f = qtFormat(code);
    if (src.format() == f)
        return src;
    // Through a plain 32-bit image, so that transparent pixels become their
    // colour on white rather than black.
    if (src.hasAlphaChannel()) {
        QImage flat(src.size(), QImage::Format_RGB32);
        if (flat.isNull())
            return flat;
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, src);
        p.end();
        return convertedInBands(flat, f);
    }
    return convertedInBands(src, f);
}

int naturalCode(const QImage& img)
{
    int depth = img.depth();
    if (depth <= 8)
        return pixfmt::Bits8;
    if (depth == 16)
        return pixfmt::Bits16;
    if (depth == 24)
        return pixfmt::Bits24;
    return pixfmt::Bits32;
}

} // namespace

Bitmap::Bitmap() : img_(whiteImage(0, 0, pixfmt::Bits32)) {}

Bitmap::Bitmap(int w, int h, int formatCode)
    : code_(pixfmt::isValidCode(formatCode) ? formatCode : pixfmt::Bits32)
{
    img_ = whiteImage(w, h, code_);
}

Bitmap::Bitmap(int w, int h, int formatCode, Unfilled)
    : code_(pixfmt::isValidCode(formatCode) ? formatCode : pixfmt::Bits32)
{
    img_ = unfilledImage(w, h, code_);
}

void Bitmap::fillWhite()
{
    endPaint();
    whiten(img_, code_);
}

Bitmap::~Bitmap() = default;

Bitmap::Bitmap(const Bitmap& other) : code_(other.code_)
{
    other.endPaint();
    img_ = other.img_.copy();
}

Bitmap& Bitmap::operator=(const Bitmap& other)
{
    if (this != &other) {
        other.endPaint();
        replaceImage(other.img_.copy(), other.code_);
    }
    return *this;
}

void Bitmap::endPaint() const
{
    if (canvas_)
        canvas_->endPaint();
}

void Bitmap::replaceImage(QImage image, int code)
{
    endPaint();
    img_ = std::move(image);
    code_ = code;
}

void Bitmap::setSize(int w, int h)
{
    w = std::max(w, 0);
    h = std::max(h, 0);
    if (w == width() && h == height())
        return;
    QImage next = whiteImage(w, h, code_);
    if (next.isNull() && w > 0 && h > 0)
        throw std::bad_alloc();
    endPaint();
    int cw = std::min(w, width()), ch = std::min(h, height());
    int bpp = bytesPerPixel();
    for (int y = 0; y < ch; ++y)
        std::copy_n(img_.constScanLine(y), qsizetype(cw) * bpp, next.scanLine(y));
    img_ = std::move(next);
}

void Bitmap::setPixelFormat(int code)
{
    if (!pixfmt::isValidCode(code) || code == code_)
        return;
    endPaint();
    replaceImage(convertTo(img_, code), code);
}

uchar* Bitmap::scanLine(int y)
{
    endPaint();
    return img_.scanLine(y);
}

const uchar* Bitmap::constScanLine(int y) const
{
    return img_.constScanLine(y);
}

Colour Bitmap::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return 0;
    return rawpixel::toColour(rawpixel::read(img_.constScanLine(y), x, bytesPerPixel()), code_);
}

Canvas& Bitmap::canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<Canvas>(*this);
    return *canvas_;
}

const QImage& Bitmap::image() const
{
    endPaint();
    return img_;
}

QImage Bitmap::toImage32() const
{
    endPaint();
    return convertedInBands(img_, QImage::Format_RGB32);
}

void Bitmap::assign(const QImage& image)
{
    replaceImage(convertTo(image, code_).copy(), code_);
}

void Bitmap::assignNatural(const QImage& image)
{
    int code = naturalCode(image);
    replaceImage(convertTo(image, code).copy(), code);
}

QByteArray Bitmap::toBmp() const
{
    endPaint();
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    // The writer takes 8- and 32-bit images as they are and would convert
    // any other itself, the long way for a large one: 16- and 24-bit images
    // go to it as 32-bit ones and are written as 24-bit files, which every
    // reader takes.
    QImage src = code_ == pixfmt::Bits16 || code_ == pixfmt::Bits24 ? convertedInBands(img_, QImage::Format_RGB32)
                                                                      : img_;
    if (src.isNull() && !img_.isNull())
        return {};
    if (src.format() == QImage::Format_Indexed8) {
        // The writer copies 8-bit rows whole, with the bytes that pad them to
        // four; those are never set, so the same bitmap would give other
        // bytes on every save. They go out as zeros.
        const qsizetype used = src.width();
        if (src.bytesPerLine() > used) {
            src.detach();
            for (int y = 0; y < src.height(); ++y)
                std::memset(src.scanLine(y) + used, 0, size_t(src.bytesPerLine() - used));
        }
    }
    QImageWriter w(&buf, "BMP");
    if (!w.write(src))
        return {};
    return out;
}

namespace {

// The picture the reader decodes, within the pixel limit; a null image for
// one it cannot decode or that is too large. The reader's size of a top-down
// bitmap has a negative height.
QImage decodeFrom(QImageReader& reader, qint64 maxPixels)
{
    QSize sz = reader.size();
    const qint64 width = sz.width(), height = std::abs(qint64(sz.height()));
    if (!planlimit::Accepted(width, height) || width * height > maxPixels)
        return {};
    // Room for the decoded image at 4 bytes per pixel, in megabytes.
    qint64 mb = (width * height * 4) / (1024 * 1024) + 2;
    // The limit is program-wide in Qt: it is put back after this picture, or
    // every later picture load would be held to this one's size.
    struct LimitBack {
        int previous = QImageReader::allocationLimit();
        ~LimitBack() { QImageReader::setAllocationLimit(previous); }
    } limitBack;
    reader.setAllocationLimit(int(std::min<qint64>(mb, INT_MAX)));
    QImage img;
    if (!reader.read(&img))
        return {};
    return img;
}

// A reader of BMP data only, whatever else the bytes may look like.
void readBmpOnly(QImageReader& reader)
{
    reader.setFormat("bmp");
    reader.setAutoDetectImageFormat(false);
}

// The format of a decoded BMP file image of that layout: its own depth for
// 16, 24 and 32 bits, 8 bits for the paletted ones.
int bmpCode(const bmplayout::Layout& layout)
{
    switch (layout.bits) {
    case 16: return pixfmt::Bits16;
    case 24: return pixfmt::Bits24;
    case 32: return pixfmt::Bits32;
    default: return pixfmt::Bits8;
    }
}

} // namespace

QImage Bitmap::decodeImage(const QByteArray& data, qint64 maxPixels)
{
    const bool bmp = data.startsWith("BM");
    if (bmp && !bmplayout::Check(data, data.size()))
        return {};
    QByteArray copy = data;
    QBuffer buf(&copy);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf);
    if (bmp)
        readBmpOnly(reader);
    else
        reader.setDecideFormatFromContent(true);
    return decodeFrom(reader, maxPixels);
}

QImage Bitmap::decodeImageFile(const QString& path, qint64 maxPixels)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const bool bmp = f.peek(2) == "BM";
    if (bmp && !bmplayout::Check(f.peek(bmplayout::HeadBytes), f.size()))
        return {};
    f.close();
    QImageReader reader(path);
    if (bmp)
        readBmpOnly(reader);
    else
        reader.setDecideFormatFromContent(true);
    return decodeFrom(reader, maxPixels);
}

bool Bitmap::loadBmp(const QByteArray& data, qint64 maxPixels)
{
    const std::optional<bmplayout::Layout> layout = bmplayout::Check(data, data.size());
    if (!layout)
        return false;
    const QImage img = decodeImage(data, maxPixels);
    // A file keeps the depth it was written with.
    const int code = bmpCode(*layout);
    QImage converted = convertTo(img, code);
    if (converted.isNull())
        return false;
    replaceImage(std::move(converted), code);
    return true;
}

bool Bitmap::loadFile(const QString& path, qint64 maxPixels)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.peek(bmplayout::HeadBytes);
    const qint64 size = f.size();
    f.close();
    const QImage img = decodeImageFile(path, maxPixels);
    if (img.isNull())
        return false;
    const std::optional<bmplayout::Layout> layout = bmplayout::Check(head, size);
    const int code = layout ? bmpCode(*layout) : naturalCode(img);
    QImage converted = convertTo(img, code);
    if (converted.isNull())
        return false;
    replaceImage(std::move(converted), code);
    return true;
}

SaveResult Bitmap::saveFile(const QString& path) const
{
    const QByteArray bytes = toBmp();
    if (bytes.isEmpty())
        return SaveResult::failure(SaveFailureMessage(path, 0, QStringLiteral("the picture could not be encoded"),
                                                      QFileInfo::exists(path)));
    return SaveFileBytes(path, bytes);
}
