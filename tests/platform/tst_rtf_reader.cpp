/*
 * Checks the RTF reader at three depths: the plain text it yields, the parsed paragraphs and runs,
 * and the QTextDocument filled from them. The two table-driven tests send each row's bytes through
 * one helper that parses and flattens them, so they compare text alone; look and layout are
 * checked on the parsed structure. File loading is tested for its error numbers and for leaving
 * the target untouched. The last test reads a real document that must lie beside the test
 * executable.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>
#include <string>

#include "platform/rtf_reader.h"
#include "platform/rtf_view.h"

using rafton::platform::ParseRtf;
using rafton::platform::RtfAlign;
using rafton::platform::RtfDocument;
using rafton::platform::RtfPlainText;

namespace {

// Turns a refused input into a marker string, so a table row can expect refusal in the same column
// as text.
std::string Plain(const std::string& rtf) {
  RtfDocument doc;
  if (!ParseRtf(rtf, doc)) return "<not rtf>";
  return RtfPlainText(doc);
}

}  // namespace

// Qt Test runs the private slots as tests, except those ending in _data, which supply the rows for
// the slot of the same name.
class RtfReaderTest : public QObject {
  Q_OBJECT

 private slots:
  void text_data() {
    // Column names and types must match the QFETCH calls in text().
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    // The final \par closes "Two" without opening an empty paragraph: newlines stand between
    // paragraphs, not after the last.
    QTest::newRow("paragraphs") << QByteArray("{\\rtf1 One\\par Two\\par}") << "One\nTwo";
    QTest::newRow("last paragraph without par") << QByteArray("{\\rtf1 One\\par Two}") << "One\nTwo";
    QTest::newRow("blank paragraph kept") << QByteArray("{\\rtf1 A\\par\\par B\\par}") << "A\n\nB";
    // One blank after a control word belongs to it. Of the two after \b0, the first is eaten and
    // the second is text.
    QTest::newRow("delimiting blank eaten, others kept")
        << QByteArray("{\\rtf1 \\b bold\\b0  plain}") << "bold plain";
    QTest::newRow("line breaks in the source are not text") << QByteArray("{\\rtf1 wo\r\nrd}") << "word";
    QTest::newRow("escaped braces and backslash") << QByteArray("{\\rtf1 \\{a\\}\\\\b}") << "{a}\\b";
    // Bytes 80 and 99 tell Windows-1252 from Latin-1, where they would be control characters. The
    // blank after \'a9 stays, since a hex escape takes no delimiter.
    QTest::newRow("hex escapes are Windows-1252")
        << QByteArray("{\\rtf1 \\'a9 \\'e9\\'80\\'99}") << QString::fromUtf8("\u00A9 \u00E9\u20AC\u2122");
    QTest::newRow("unicode with its fallback skipped")
        << QByteArray("{\\rtf1 a\\u8364?b}") << QString::fromUtf8("a\u20ACb");
    QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-3913?}") << QString::fromUtf8("\uF0B7");
    QTest::newRow("uc2 skips two, a hex escape counts as one")
        << QByteArray("{\\rtf1\\uc2 \\u233\\'65\\'65x}") << QString::fromUtf8("\u00E9x");
    QTest::newRow("uc0 skips nothing") << QByteArray("{\\rtf1\\uc0 \\u233 e}") << QString::fromUtf8("\u00E9e");
    // -10179 wraps to D83D and -8704 to DE00, which together make 1F600. The first half must wait
    // across its skipped "?" for the second.
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QString::fromUtf8("\U0001F600");
    QTest::newRow("lone surrogate") << QByteArray("{\\rtf1 \\u-10179?x}") << QString::fromUtf8("\uFFFDx");
    // Three fallback characters are due, but the opening brace ends the skipping, so x and y both
    // survive.
    QTest::newRow("fallback ends at a group")
        << QByteArray("{\\rtf1\\uc3 \\u233{x}y}") << QString::fromUtf8("\u00E9xy");
    QTest::newRow("tables and ignorable groups skipped")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
                      "{\\*\\generator Writer;}{\\info{\\title T}}\\f0 Body\\par}")
        << "Body";
    QTest::newRow("field shows its result, not its instruction")
        << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"https://x\"}{\\fldrslt site}}}") << "site";
    // The four bytes after the delimiting blank are data although they are braces; the fifth brace
    // closes the picture group. Counting them as braces would end the document before b.
    QTest::newRow("binary data is not text") << QByteArray("{\\rtf1 a{\\pict\\bin4 }}}}}b}") << "ab";
    QTest::newRow("symbols and quotes")
        << QByteArray("{\\rtf1 \\lquote x\\rquote \\ldblquote y\\rdblquote \\endash\\emdash\\bullet\\~z\\-w}")
        << QString::fromUtf8("\u2018x\u2019\u201Cy\u201D\u2013\u2014\u2022\u00A0zw");
    // \line gives U+2028 and not a newline, which keeps it distinct from a paragraph break.
    QTest::newRow("tab and line") << QByteArray("{\\rtf1 a\\tab b\\line c}") << QString::fromUtf8("a\tb\u2028c");
    QTest::newRow("unknown words ignored") << QByteArray("{\\rtf1\\fooBar12 \\xyz x}") << "x";
    QTest::newRow("leading blanks and a byte-order mark")
        << QByteArray("\xEF\xBB\xBF  {\\rtf1 x}") << "x";
    QTest::newRow("not rtf") << QByteArray("Plain text") << "<not rtf>";
    QTest::newRow("empty") << QByteArray("") << "<not rtf>";
  }
  void text() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(Plain(rtf.toStdString())), expected);
  }

  // Damaged documents read as far as they make sense and never fail.
  void damagedDocuments_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");
    QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 a{\\b b") << "ab";
    QTest::newRow("stray closing braces") << QByteArray("{\\rtf1 a}}}b") << "ab";
    QTest::newRow("cut-off control word") << QByteArray("{\\rtf1 a\\") << "a";
    QTest::newRow("cut-off hex escape") << QByteArray("{\\rtf1 a\\'4") << "a";
    // Only the \' is dropped; the two characters that are not hex digits stay as text.
    QTest::newRow("bad hex escape") << QByteArray("{\\rtf1 a\\'zzb}") << "azzb";
    QTest::newRow("huge parameters") << QByteArray("{\\rtf1\\fs99999999999999999 a\\u99999999999?b\\bin99999999999}")
                                     << QString::fromUtf8("a\uFFFDb");
    QTest::newRow("overlong word") << QByteArray("{\\rtf1 \\" + QByteArray(100, 'a') + " x}") << "x";
    // One call per nested group could exhaust the stack at this depth.
    QTest::newRow("deep nesting") << QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "x" + QByteArray(100000, '}')
                                  << "x";
  }
  void damagedDocuments() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(Plain(rtf.toStdString())), expected);
  }

  // Each change of look starts a new run, so the eight letters give eight runs. The size checks
  // come first because QCOMPARE leaves the function on a mismatch, which keeps the indexing in
  // range.
  void runsCarryTheLookAndGroupsRestoreIt() {
    RtfDocument doc;
    QVERIFY(ParseRtf("{\\rtf1\\fs20 a{\\b\\i b\\fs40 c}d\\ul e\\ulnone f\\b g\\plain h}", doc));
    QCOMPARE(doc.paragraphs.size(), size_t(1));
    const auto& runs = doc.paragraphs[0].runs;
    QCOMPARE(runs.size(), size_t(8));
    QCOMPARE(runs[0].text, std::string("a"));
    QCOMPARE(runs[0].halfPoints, 20);
    QVERIFY(runs[1].bold && runs[1].italic && runs[1].halfPoints == 20);
    QVERIFY(runs[2].bold && runs[2].halfPoints == 40);
    QCOMPARE(runs[3].text, std::string("d"));  // the group's look is gone
    QVERIFY(!runs[3].bold && !runs[3].italic && runs[3].halfPoints == 20);
    QVERIFY(runs[4].underline);
    QVERIFY(!runs[5].underline);
    QVERIFY(runs[6].bold && runs[6].text == "g");
    // \plain: back to upright, not bold, 12 pt.
    QVERIFY(!runs[7].bold && runs[7].text == "h" && runs[7].halfPoints == 24);
  }

  void paragraphsTakeTheAlignmentAndSpacingAtTheirEnd() {
    RtfDocument doc;
    // \qr follows "Body" yet still applies, as the format is taken when \par is reached. \pard
    // clears the 240 twips (12 pt) that would otherwise carry over from the title.
    QVERIFY(ParseRtf("{\\rtf1\\qc\\sa240 Title\\par\\pard Body\\qr\\par\\pard\\qj\\sb120 J\\par}", doc));
    QCOMPARE(doc.paragraphs.size(), size_t(3));
    QCOMPARE(doc.paragraphs[0].align, RtfAlign::Centre);
    QCOMPARE(doc.paragraphs[0].spaceAfterTwips, 240);
    QCOMPARE(doc.paragraphs[1].align, RtfAlign::Right);
    QCOMPARE(doc.paragraphs[1].spaceAfterTwips, 0);
    QCOMPARE(doc.paragraphs[2].align, RtfAlign::Justify);
    QCOMPARE(doc.paragraphs[2].spaceBeforeTwips, 120);
  }

  void documentGetsTheLookAsPlainText() {
    RtfDocument doc;
    ParseRtf("{\\rtf1\\qc\\b\\fs32 <b>Head</b>\\par\\pard\\i body\\par}", doc);
    QTextDocument target;
    rafton::platform::FillTextDocument(doc, target, QFont("Arial", 10));
    QCOMPARE(target.blockCount(), 2);
    const QTextBlock head = target.firstBlock();
    QCOMPARE(head.text(), QString("<b>Head</b>"));  // markup in a document stays text
    QCOMPARE(head.blockFormat().alignment(), Qt::AlignHCenter);
    const QTextCharFormat headFormat = head.begin().fragment().charFormat();
    QCOMPARE(headFormat.fontWeight(), int(QFont::Bold));
    // \fs counts half points, so 32 gives 16 pt and overrides the 10 pt default font.
    QCOMPARE(headFormat.fontPointSize(), 16.0);
    QVERIFY(head.next().begin().fragment().charFormat().fontItalic());
  }

  void loadingAFileReportsNumberedErrors() {
    QTemporaryDir dir;
    QTextDocument target;
    // Known text in the target shows at the end that none of the three failed loads changed it.
    target.setPlainText("before");
    const QFont font("Arial", 10);
    auto missing = rafton::platform::LoadRtfFile(dir.filePath("none.rtf"), target, font);
    QVERIFY(missing);
    QCOMPARE(missing->number, 53);
    QCOMPARE(QString::fromStdString(missing->description), QString("File not found"));

    // The directory exists, so it must be told apart from a missing file.
    auto folder = rafton::platform::LoadRtfFile(dir.path(), target, font);
    QVERIFY(folder);
    QCOMPARE(folder->number, 75);

    QFile text(dir.filePath("plain.rtf"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("just text");
    // Closing flushes the buffered text to disk before the loader opens the same file.
    text.close();
    auto wrong = rafton::platform::LoadRtfFile(text.fileName(), target, font);
    QVERIFY(wrong);
    QCOMPARE(wrong->number, 321);
    QCOMPARE(QString::fromStdString(wrong->description), QString("Invalid file format"));
    QCOMPARE(target.toPlainText(), QString("before"));
  }

  void shippedLicenceReads() {
    QFile file(QCoreApplication::applicationDirPath() + "/Rafton License Agreement.rtf");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    RtfDocument doc;
    // Passing the size keeps the whole file even if it holds a zero byte.
    QVERIFY(ParseRtf(std::string(bytes.constData(), bytes.size()), doc));
    const QString text = QString::fromStdString(RtfPlainText(doc));
    QVERIFY(text.startsWith("Rafton License Agreement\n"));
    QVERIFY(text.contains("Permission is hereby granted, free of charge"));
    // A font name, backslash or brace in the text would mean that markup had leaked through.
    QVERIFY(!text.contains("Courier"));
    QVERIFY(!text.contains("\\"));
    QVERIFY(!text.contains("{"));
  }
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(RtfReaderTest)
#include "tst_rtf_reader.moc"
