#pragma once
// The texts of a DXF file: its code page (UTF-8 from AutoCAD 2007's format
// on, else the header's $DWGCODEPAGE, Windows-1252 when none is named), the
// \U+XXXX escapes, the %% codes of single-line texts and the formatting
// codes of multi-line texts, which give the plain lines.

#include <QString>
#include <QStringList>

#include <memory>
#include <string>

class QStringDecoder;

class TextDecoder {
public:
    TextDecoder(const std::string& version, const std::string& codepage);
    ~TextDecoder();
    TextDecoder(const TextDecoder&) = delete;
    TextDecoder& operator=(const TextDecoder&) = delete;

    // "UTF-8", "ANSI_1252", ...
    const QString& name() const { return name_; }
    // The bytes in the file's code page with their \U+XXXX escapes.
    QString plain(const std::string& bytes) const;
    // A single-line text: also its %% codes (degree, plus-minus, diameter,
    // percent, character numbers; underline and overline left out).
    QString text(const std::string& bytes) const;
    // A multi-line text: its lines without their formatting codes.
    QStringList mtext(const std::string& bytes) const;

private:
    QString decode(const std::string& bytes) const;

    QString name_;
    bool utf8_ = false;
    bool cp1252_ = true;
    std::unique_ptr<QStringDecoder> other_;
};
