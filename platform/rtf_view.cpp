/*
 * Turns RTF bytes into a formatted QTextDocument: LoadRtfFile reads the file, ParseRtf makes
 * paragraphs and runs of it, and FillTextDocument writes these into the target. The target is
 * cleared only after the parse succeeds, so a failed load leaves its old content in place.
 */
#include "platform/rtf_view.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace rafton::platform {

namespace {

Qt::Alignment ToQt(RtfAlign align) {
  switch (align) {
    case RtfAlign::Centre: return Qt::AlignHCenter;
    case RtfAlign::Right: return Qt::AlignRight;
    case RtfAlign::Justify: return Qt::AlignJustify;
    case RtfAlign::Left: break;
  }
  return Qt::AlignLeft;
}

}  // namespace

void FillTextDocument(const RtfDocument& doc, QTextDocument& target, const QFont& baseFont) {
  target.clear();
  target.setDefaultFont(baseFont);
  QTextCursor cursor(&target);
  cursor.beginEditBlock();
  bool first = true;
  for (const RtfParagraph& paragraph : doc.paragraphs) {
    QTextBlockFormat block;
    block.setAlignment(ToQt(paragraph.align));
    // Twips to pixels at 96 dpi.
    block.setTopMargin(paragraph.spaceBeforeTwips / 15.0);
    block.setBottomMargin(paragraph.spaceAfterTwips / 15.0);
    // A cleared document still holds one empty block; the first paragraph takes it over, since
    // inserting a block here would leave a blank line on top.
    if (first)
      cursor.setBlockFormat(block);
    else
      cursor.insertBlock(block);
    first = false;
    for (const RtfRun& run : paragraph.runs) {
      QTextCharFormat format;
      // Only the families come from the base font; the size is the run's own, so 24 half points
      // give 12 pt whatever size the base font has.
      format.setFontFamilies(baseFont.families());
      format.setFontPointSize(run.halfPoints / 2.0);
      format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
      format.setFontItalic(run.italic);
      format.setFontUnderline(run.underline);
      // Inserted as plain text: nothing in the document is read as markup.
      cursor.insertText(QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size())), format);
    }
  }
  cursor.endEditBlock();
}

std::optional<RtfLoadError> LoadRtfFile(const QString& path, QTextDocument& target, const QFont& baseFont) {
  const QFileInfo info(path);
  if (!info.exists()) return RtfLoadError{53, "File not found"};
  QFile file(path);
  // A directory passes the exists() check and is refused here, with 75 rather than 53.
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) return RtfLoadError{75, "Path/File access error"};
  const QByteArray bytes = file.readAll();
  // readAll() reports no failure itself and may return only part of the data, so the error state
  // is checked before parsing.
  if (file.error() != QFileDevice::NoError) return RtfLoadError{75, "Path/File access error"};
  RtfDocument doc;
  if (!ParseRtf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), doc))
    return RtfLoadError{321, "Invalid file format"};
  FillTextDocument(doc, target, baseFont);
  return std::nullopt;
}

}  // namespace rafton::platform
