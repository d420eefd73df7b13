/*
 * Builds message boxes from plain request structs through MakeQtMessageBox and checks the
 * resulting Qt widgets. Width checks show the box and let Qt process its events before measuring;
 * the default button check reads the box without showing it. Expected widths come from font
 * metrics at run time, so they follow the fonts of the machine running the tests.
 */
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "library/seams.h"
#include "platform/ui_backends.h"

// A box over a short message is still as wide as its title needs in the
// title bar: the title in the title font, plus room for the bar's buttons.
class MessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void boxIsWideEnoughForItsTitle_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("input error") << "Oops... Invalid input." << "Input not optional";
    // A one-character text under a 22-character title, so the message itself cannot supply the
    // width.
    QTest::newRow("math error") << "Unexpected math error." << "x";
    QTest::newRow("application title") << "Rafton" << "See license";
  }

  void boxIsWideEnoughForItsTitle() {
    QFETCH(QString, title);
    QFETCH(QString, text);
    rafton::MsgBoxRequest request;
    request.text = text.toStdString();
    request.title = title.toStdString();
    request.icon = rafton::MsgIcon::Exclamation;
    // Owned here, so the box is destroyed even when a failing check returns before close().
    const std::unique_ptr<QMessageBox> box = rafton::platform::MakeQtMessageBox(request);
    QCOMPARE(box->windowTitle(), title);
    QCOMPARE(box->text(), text);
    box->show();
    QCoreApplication::processEvents();
    const int titleWidth = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::TitleFont)).horizontalAdvance(title);
    const int margin = 60;  // the window's picture and at least its close button
    // The minimum is checked apart from the current width, since it also keeps the box from being
    // narrowed later.
    QVERIFY2(box->minimumWidth() >= titleWidth + margin,
             qPrintable(QString("%1 < %2").arg(box->minimumWidth()).arg(titleWidth + margin)));
    QVERIFY(box->width() >= titleWidth + margin);
    box->close();
  }

  void namedDefaultButtonIsTheBoxDefault() {
    rafton::MsgBoxRequest request;
    request.text = "Erase?";
    request.title = "Erase data";
    request.buttons = rafton::MsgButtons::YesNo;
    request.defaultButton = rafton::MsgDefault::Second;
    const std::unique_ptr<QMessageBox> box = rafton::platform::MakeQtMessageBox(request);
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
    // The same request with only this field changed, so the move from No to Yes comes from it
    // alone.
    request.defaultButton = rafton::MsgDefault::First;
    const std::unique_ptr<QMessageBox> plain = rafton::platform::MakeQtMessageBox(request);
    QCOMPARE(plain->defaultButton(), plain->button(QMessageBox::Yes));
  }

  void longMessageKeepsItsOwnWidth() {
    rafton::MsgBoxRequest request;
    request.text = std::string(120, 'W');
    request.title = "Rafton";
    const std::unique_ptr<QMessageBox> box = rafton::platform::MakeQtMessageBox(request);
    box->show();
    QCoreApplication::processEvents();
    // Thirty letters are a quarter of the message's 120, far wider than the six-letter title
    // needs.
    QVERIFY(box->width() > QFontMetrics(box->font()).horizontalAdvance(QString(30, 'W')));
    box->close();
  }
};

QTEST_MAIN(MessageBoxTest)
#include "tst_message_box.moc"
