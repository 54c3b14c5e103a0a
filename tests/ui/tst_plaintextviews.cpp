// Names from the configuration and texts typed by people that look like markup, as the views show
// them: as the text they are, never laid out as HTML and never fetching what they name. Each view
// is opened as a person opens it, its lists and popups shown; every text item showing the markup
// must show it as plain text, and the server the markup points at must hear nothing.
#include "AuditWindowLauncher.h"
#include "ConfigFile.h"
#include "HandHygieneSession.h"
#include "MainFixture.h"
#include "SessionBuilder.h"
#include "TCustomAuditsScreen.h"
#include "UiSetup.h"
#include "ViewHarness.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace HandHygieneTest;

namespace {

// The text items below item (popups included: they live in the window's overlay) that show text
// containing the markup in any other way than as plain text.
void findRich(QQuickItem *item, const QString &markup, QStringList *found)
{
    const QVariant format = item->property("textFormat");
    if (format.isValid() && format.toInt() != 0 &&
        item->property("text").toString().contains(markup))
        found->append(QString::fromLatin1(item->metaObject()->className()) + u' ' +
                      item->objectName() + u' ' + item->property("text").toString());
    for (QQuickItem *child : item->childItems())
        findRich(child, markup, found);
}

QStringList richTexts(const ViewHarness &view, const QString &markup)
{
    QStringList found;
    findRich(view.Window()->contentItem(), markup, &found);
    return found;
}

// How many visible text items show the markup as it stands.
int plainShowings(QQuickItem *item, const QString &markup)
{
    int count = item->isVisible() && item->property("textFormat").isValid() &&
                        item->property("text").toString().contains(markup)
                    ? 1
                    : 0;
    for (QQuickItem *child : item->childItems())
        count += plainShowings(child, markup);
    return count;
}

bool popupVisible(const ViewHarness &view, const QString &name)
{
    QObject *popup = view.Find(name);
    return popup && popup->property("visible").toBool();
}

QPoint centreOf(QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

class TestPlainTextViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void handHygieneWindow();
    void customAuditWindow();
    void mainWindowListsAndSummary();
    void viewsLoadNothingRemote();

private:
    std::unique_ptr<RefServer::ReferenceServer> FServer;
    // An image on that server, then a name in bold.
    QString FMarkup;
};

void TestPlainTextViews::init()
{
    FServer = std::make_unique<RefServer::ReferenceServer>();
    QString error;
    QVERIFY2(FServer->Start(&error), qPrintable(error));
    FMarkup = u"<img src=\""_s + FServer->Address() + u"/x.png\"><b>Ward</b>"_s;
}

void TestPlainTextViews::cleanup()
{
    // Nothing in any view asked the server for what the markup names.
    if (FServer)
        QVERIFY(FServer->Requests().isEmpty());
    FServer.reset();
}

void TestPlainTextViews::handHygieneWindow()
{
    // A provider type, a moment (its caption and its name), an action label and an indicator
    // action named with markup.
    QString configuration = hospitalConfiguration();
    for (const QString &name :
         {u"Nurse"_s, u"Bef-Pat"_s, u"Before Patient Contact"_s, u"Hand Rub"_s, u"Reminder given"_s,
          u"Interrupted by an emergency"_s})
        configuration.replace(name, FMarkup + name);
    AuditSession s(configuration, 2, false);
    // The window goes before its controller.
    Tnuboauditscreen screen;
    ViewHarness view;
    screen.Init(s.audit.get(), ConfigFile::ReadPages());
    QString error;
    QPointer<QQuickWindow> window = OpenAuditWindow(
        view.Engine(), QString::fromLatin1(Tnuboauditscreen::ViewUrl), &screen, nullptr, &error);
    QVERIFY2(window, qPrintable(error));
    QVERIFY(view.Adopt(window));
    QVERIFY(plainShowings(window->contentItem(), FMarkup) > 0);
    QCOMPARE(richTexts(view, FMarkup), QStringList());

    QVERIFY(view.Click(u"hcptype1"_s));
    QVERIFY(view.WaitOpened(u"hcptypepopup"_s));
    QCOMPARE(richTexts(view, FMarkup), QStringList());
    QVERIFY(view.Click(u"hcplist1"_s));
    QTRY_VERIFY(!popupVisible(view, u"hcptypepopup"_s));
    QVERIFY(view.Find(u"hcptype1"_s)->property("text").toString().startsWith(FMarkup));

    // The moment's name shows as the tip of its button.
    QTest::mouseMove(window, centreOf(view.Item(u"m11"_s)));
    QTRY_VERIFY(plainShowings(window->contentItem(), FMarkup + u"Before Patient Contact"_s) > 0);
    QCOMPARE(richTexts(view, FMarkup), QStringList());
    QVERIFY(view.Click(u"m11"_s));
    QVERIFY(view.WaitOpened(u"IndicatorActionPopUp"_s));
    QCOMPARE(richTexts(view, FMarkup), QStringList());
    view.Screenshot(u"markup-hand-hygiene"_s);

    // The result after Stop names the moment and the provider type again.
    QVERIFY(view.Click(u"IndicatorActionsListBox0"_s));
    QTRY_VERIFY(!popupVisible(view, u"IndicatorActionPopUp"_s));
    QVERIFY(view.Click(u"rub1"_s));

    // The predefined notes, listed in the note's drop-down.
    QVERIFY(view.Click(u"note1"_s));
    QVERIFY(view.WaitOpened(u"ObservationNotePopup"_s));
    auto *notes =
        view.Find(u"predefinedobservationdropdown"_s)->property("popup").value<QObject *>();
    QVERIFY(view.Click(u"predefinedobservationdropdown"_s));
    QTRY_VERIFY(notes->property("opened").toBool());
    QVERIFY(plainShowings(window->contentItem(), FMarkup + u"Interrupted"_s) > 0);
    QCOMPARE(richTexts(view, FMarkup), QStringList());
    QQuickItem *first = nullptr;
    QVERIFY(QMetaObject::invokeMethod(notes->property("contentItem").value<QQuickItem *>(),
                                      "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first),
                                      Q_ARG(int, 0)));
    QVERIFY(view.Click(first));
    QTRY_VERIFY(!notes->property("visible").toBool());
    QVERIFY(view.Click(u"observationnoteokbutton"_s));
    QTRY_VERIFY(!popupVisible(view, u"ObservationNotePopup"_s));
    QVERIFY(view.Click(u"stopButton"_s));
    QObject *dialog = view.Find(u"confirmationDialog"_s);
    QTRY_VERIFY(dialog->property("opened").toBool());
    QVERIFY(view.Click(
        ViewHarness::ItemWithText(dialog->property("footer").value<QQuickItem *>(), u"Yes"_s)));
    QVERIFY(view.WaitOpened(u"sessionResultCard"_s));
    QTRY_VERIFY(plainShowings(window->contentItem(), FMarkup + u"Nurse"_s) > 0);
    QCOMPARE(richTexts(view, FMarkup), QStringList());
    QVERIFY(view.Click(u"resultDoneButton"_s));
    QTRY_VERIFY(!window || !window->isVisible());
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestPlainTextViews::customAuditWindow()
{
    QString configuration =
        QString::fromUtf8(TestSupport::ReadFile(TestSupport::DataFile(u"hospital.ini"_s)));
    for (const QString &name : {u"Is the bed rail free of visible soil?"_s, u"Dusty"_s,
                                u"Environmental Cleanliness Audit"_s})
        configuration.replace(u'=' + name, u'=' + FMarkup + name);
    TestSupport::TempHome home;
    TestSupport::FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(10, 30, 0)));
    QVERIFY(TestSupport::InstallConfiguration(configuration));
    TAuditObj audit;
    audit.setAuditor(0);
    TCustomAuditsScreen controller;
    QString error;
    QVERIFY2(controller.Init(audit, 1, 0, Now(), Now(), &error), qPrintable(error));
    ViewHarness view;
    view.Engine().setInitialProperties({{u"controller"_s, QVariant::fromValue(&controller)}});
    QVERIFY(view.Load(QString::fromLatin1(TCustomAuditsScreen::ViewUrl)));
    QTRY_VERIFY(plainShowings(view.Window()->contentItem(), FMarkup) >= 2);
    QCOMPARE(richTexts(view, FMarkup), QStringList());

    // The drop-down's choices.
    QObject *dropDown = view.Find(u"dropdown102"_s);
    QVERIFY(view.Click(u"dropdown102"_s));
    auto *popup = dropDown->property("popup").value<QObject *>();
    QTRY_VERIFY(popup->property("opened").toBool());
    QVERIFY(plainShowings(view.Window()->contentItem(), FMarkup + u"Dusty"_s) > 0);
    QCOMPARE(richTexts(view, FMarkup), QStringList());
    view.Screenshot(u"markup-custom-audit"_s);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestPlainTextViews::mainWindowListsAndSummary()
{
    // The organisation, a facility, and a saved audit's comment and note carry markup.
    TestSupport::TempHome home;
    TestSupport::FixedClock clock(QDateTime(QDate(2026, 3, 6), QTime(14, 15, 0)));
    QString configuration = DemoConfiguration(u"http://127.0.0.1"_s);
    configuration.replace(u"St. Brigid"_s, FMarkup + u"St. Brigid"_s);
    QVERIFY(TestSupport::InstallConfiguration(configuration));
    TAuditObj saved;
    TestSupport::StartSession(saved, 0, clock.Current().addSecs(-3600));
    TestSupport::Record(
        saved, clock,
        {{.item = 1, .hcp = 1, .moments = {1}, .rub = true, .note = FMarkup + u"note"_s}});
    saved.setComment(FMarkup + u"comment"_s);
    QVERIFY(saved.SaveAudit(u".nubo"_s));

    ViewHarness view;
    QVERIFY(view.Load(QString::fromLatin1(UiSetup::MainViewUrl)));
    auto *controller = qobject_cast<Tmain *>(view.Find(u"controller"_s));
    QVERIFY(controller);
    QVERIFY(view.Replace(u"loginusername"_s, DemoUser));
    QVERIFY(view.Replace(u"loginpassword"_s, DemoPassword));
    QVERIFY(view.Click(u"LoginButton"_s));
    QTRY_COMPARE(controller->currentPage(), u"statuspage"_s);

    QVERIFY(view.Click(u"quicknew"_s));
    QVERIFY(view.WaitOpened(u"newAuditPopup"_s));
    QVERIFY(view.Click(u"facilityitem"_s));
    QTRY_VERIFY(plainShowings(view.Window()->contentItem(), FMarkup) > 0);
    QCOMPARE(richTexts(view, FMarkup), QStringList());
    view.Screenshot(u"markup-facilities"_s);
    QVERIFY(view.Click(u"pcaback"_s));
    QVERIFY(view.Click(u"pcaback"_s));
    QVERIFY(view.WaitClosed(u"newAuditPopup"_s));

    QVERIFY(view.Click(u"Show"_s));
    QVERIFY(view.WaitOpened(u"splitview"_s));
    QVERIFY(plainShowings(view.Item(u"auditstosynclist"_s), FMarkup) > 0);
    QCOMPARE(richTexts(view, FMarkup), QStringList());
    // The summary is the one view that lays out HTML: the program's own, every text escaped.
    QTest::mouseDClick(view.Window(), Qt::LeftButton, Qt::NoModifier,
                       centreOf(view.Item(u"SessionName"_s)));
    QTRY_COMPARE(controller->currentPage(), u"summarypage"_s);
    const QString summary = view.Find(u"summarybrowser"_s)->property("text").toString();
    QVERIFY(!summary.contains(u"<img"_s));
    QVERIFY(controller->summarytext().contains(u"&lt;img src="_s));
    QCOMPARE(richTexts(view, FMarkup), QStringList());
    view.Screenshot(u"markup-summary"_s);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestPlainTextViews::viewsLoadNothingRemote()
{
    ViewHarness view;
    QNetworkAccessManager *network = view.Engine().networkAccessManager();
    QVERIFY(network);
    std::unique_ptr<QNetworkReply> reply(
        network->get(QNetworkRequest(QUrl(FServer->Address() + u"/x.png"_s))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(reply->isFinished() || finished.wait(10000));
    QVERIFY(reply->error() != QNetworkReply::NoError);
}

QTEST_MAIN(TestPlainTextViews)
#include "tst_plaintextviews.moc"
