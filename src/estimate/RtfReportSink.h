/*
 * Forwards font settings and report lines to an RtfBuilder unchanged, except for the style, whose
 * bits are translated one by one.
 */
#pragma once
// The estimate records print their report lines into the RTF builder
// through this adapter.

#include "estimate/ReportLineSink.h"
#include "platform/RtfBuilder.h"

class RtfReportSink final : public ReportLineSink {
public:
    explicit RtfReportSink(RtfBuilder& builder) : builder_(builder) {}

    void SetFontName(const QString& name) override { builder_.SetFontName(name); }
    void SetFontSize(int points) override { builder_.SetFontSize(points); }
    void SetFontStyle(unsigned style) override
    {
        // Bits outside the three tested are dropped; ReportBold | ReportUnderline gives Bold |
        // Underline.
        unsigned bits = RtfBuilder::Plain;
        if (style & ReportBold)
            bits |= RtfBuilder::Bold;
        if (style & ReportItalic)
            bits |= RtfBuilder::Italic;
        if (style & ReportUnderline)
            bits |= RtfBuilder::Underline;
        builder_.SetFontStyle(bits);
    }
    void AddLine(const QString& line) override { builder_.AddLine(line); }

private:
    // Not owned; the builder must outlive the adapter.
    RtfBuilder& builder_;
};
