// The phone's audit window rendered offscreen at 360 x 740: one observation clicked through as an
// auditor would, a screenshot of every page, and closing the session.
#include "AuditObj.h"
#include "AuditWindowLauncher.h"
#include "TestSupport.h"
#include "Tsingleobservationauditscreen.h"
#include "ViewHarness.h"

#include <QImage>
#include <QPointer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Screen = Tsingleobservationauditscreen;

struct PhoneSession
{
    // Members are built in declaration order, so the temp home and the fixed clock exist before
    // the audit and controller. They are destroyed in reverse, so the controller goes before the
    // audit whose pointer it was given in Init.
    PhoneSession() : Clock(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)))
    {
        // The configuration is installed before the audit object is created, so the audit and the
        // controller read it from the start. The clock is fixed, so every Now() below gives the
        // same instant on each run.
        TestSupport::InstallConfiguration(
            QString::fromUtf8(TestSupport::ReadFile(TestSupport::DataFile(u"hospital.ini"_s))));
        Audit = std::make_unique<TAuditObj>();
        // The session starts empty, with auditor 0, the fixed date and time, and the five-moments
        // method set before the controller sees it.
        Audit->ClearAll(true);
        Audit->setAuditor(0);
        Audit->setDate(Now());
        Audit->setTime(Now());
        Audit->setMomentMethod(mmFive_Moments_Method);
        Audit->setSessionName(Audit->SessionName());
        // Init comes last: the controller is handed a raw pointer to the prepared audit and works
        // on that object from here on.
        Controller.Init(Audit.get());
    }

    TestSupport::TempHome Home;
    TestSupport::FixedClock Clock;
    std::unique_ptr<TAuditObj> Audit;
    Screen Controller;
};

// Loads the window's view for the controller at the phone's size.
bool loadPhoneView(ViewHarness &view, Screen &controller)
{
    // The controller is set as an initial property before Load, so the root object has it at
    // creation rather than receiving it after bindings first run.
    view.Engine().setInitialProperties({{u"controller"_s, QVariant::fromValue(&controller)}});
    if (!view.Load(QString::fromLatin1(Screen::ViewUrl)))
        return false;
    // The phone size is applied only after a successful load, and the short wait lets the layout
    // settle at 360 wide before anything is measured.
    view.Window()->resize(360, 740);
    QTest::qWait(50);
    return true;
}

// A missing object yields a "<missing name>" string instead of a null dereference, so a failed
// QCOMPARE names the object that was not found. Reads the "text" property unless another is given.
QString textOf(const ViewHarness &view, const QString &name, const char *property = "text")
{
    const QObject *object = view.Find(name);
    return object ? object->property(property).toString() : u"<missing "_s + name + u'>';
}

} // namespace

class TestSingleObservationView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickThroughOneObservation();
    void fullSessionOffersNoAdd();
    void closeRefusedWhileObservationsAreUnsaved();
    void openedByTheMainWindowsEntryPoint();
};

void TestSingleObservationView::clickThroughOneObservation()
{
    PhoneSession session;
    ViewHarness view;
    QVERIFY(loadPhoneView(view, session.Controller));
    QCOMPARE(view.Window()->width(), 360);

    // A fresh session opens on the Session page, where back and save are hidden. The target reads
    // 37 of 100 here and 38 of 100 after one save, so each saved observation adds one.
    QVERIFY(view.Item(u"Session"_s)->isVisible());
    QCOMPARE(textOf(view, u"pagename"_s), u"Session"_s);
    QVERIFY(!view.Item(u"backbutton"_s)->isVisible());
    QVERIFY(!view.Item(u"savebutton"_s)->isVisible());
    QCOMPARE(textOf(view, u"facilitylistitem"_s, "detail"), u"St. Brennan General Hospital"_s);
    QCOMPARE(textOf(view, u"targetlistitem"_s, "detail"), u"37 of 100"_s);
    // The add button must keep at least a 44-pixel touch height at phone width.
    QVERIFY(view.Item(u"AddObservation"_s)->height() >= 44);
    view.Screenshot(u"phone-1-session"_s);

    QVERIFY(view.Click(u"AddObservation"_s));
    QCOMPARE(textOf(view, u"pagename"_s), u"HCP"_s);
    QVERIFY(view.Item(u"backbutton"_s)->isVisible());
    // The short wait lets the provider page finish changing before its buttons are read and
    // measured.
    QTest::qWait(20);
    QCOMPARE(textOf(view, u"hcp2"_s, "caption"), u"Allied Health"_s);
    QCOMPARE(view.Item(u"hcp2"_s)->height(), 44.0);
    view.Screenshot(u"phone-2-provider-type"_s);

    // Picking the provider type opens the letter page. Letter C then leads to Indicators, and the
    // record below stores HCPLetter 67, the ASCII code of 'C'.
    QVERIFY(view.Click(u"hcp2"_s));
    QTest::qWait(20);
    QVERIFY(view.Item(u"HCPNumber"_s)->isVisible());
    view.Screenshot(u"phone-3-provider-letter"_s);
    QVERIFY(view.Click(u"letterC"_s));

    QCOMPARE(textOf(view, u"pagename"_s), u"Indicators"_s);
    QVERIFY(view.Item(u"savebutton"_s)->isVisible());
    QCOMPARE(textOf(view, u"observedprovider"_s), u"Observing Allied Health C"_s);
    QCOMPARE(textOf(view, u"rublistitem"_s, "caption"), u"Hand Rub"_s);
    QVERIFY(view.Item(u"moment5"_s)->isVisible());
    // Missed starts ticked on a new observation and is cleared once moments and the hand rub are
    // ticked.
    QVERIFY(view.Find(u"Missed"_s)->property("ticked").toBool());
    QVERIFY(view.Click(u"moment1"_s));
    QVERIFY(view.Click(u"moment4"_s));
    QVERIFY(view.Click(u"rublistitem"_s));
    QVERIFY(view.Find(u"moment1"_s)->property("ticked").toBool());
    QVERIFY(view.Find(u"rublistitem"_s)->property("ticked").toBool());
    QVERIFY(!view.Find(u"Missed"_s)->property("ticked").toBool());
    view.Screenshot(u"phone-4-observation"_s);

    QVERIFY(view.Click(u"attributeslistitem"_s));
    QCOMPARE(textOf(view, u"pagename"_s), u"Attributes"_s);
    QVERIFY(view.Click(u"gloveslistboxitem"_s));
    QVERIFY(view.Find(u"gloveslistboxitem"_s)->property("ticked").toBool());
    view.Screenshot(u"phone-5-attributes"_s);
    QVERIFY(view.Click(u"backbutton"_s));
    QCOMPARE(textOf(view, u"attributeslistitem"_s, "detail"), u"Gloves"_s);

    QVERIFY(view.Click(u"observationcommentlistboxitem"_s));
    QCOMPARE(textOf(view, u"pagename"_s), u"Comment"_s);
    // The comment area is 48 high until Button1 is clicked; the 250 ms wait lets it grow to 246
    // before note1 is tapped.
    QCOMPARE(view.Item(u"Rectangle1"_s)->height(), 48.0);
    QVERIFY(view.Click(u"Button1"_s));
    QTest::qWait(250);
    QCOMPARE(view.Item(u"Rectangle1"_s)->height(), 246.0);
    QVERIFY(view.Click(u"note1"_s));
    QCOMPARE(textOf(view, u"Memo1"_s), u"Hand rub dispenser empty"_s);
    view.Screenshot(u"phone-6-comment"_s);
    QVERIFY(view.Click(u"backbutton"_s));
    QCOMPARE(textOf(view, u"pagename"_s), u"Indicators"_s);

    // Saving returns to Session. The stored record shows moment1 and moment4 as BEFPAT and AFTPAT,
    // together with rub, gloves and the chosen note.
    QVERIFY(view.Click(u"savebutton"_s));
    QCOMPARE(textOf(view, u"pagename"_s), u"Session"_s);
    QCOMPARE(textOf(view, u"completedlistitem"_s, "detail"), u"1"_s);
    QCOMPARE(textOf(view, u"targetlistitem"_s, "detail"), u"38 of 100"_s);
    const TAuditRecord &stored = session.Audit->Record(1, 1);
    QCOMPARE(stored.HCP, 3);
    QCOMPARE(stored.HCPLetter, 67);
    QVERIFY(stored.BEFPAT && stored.AFTPAT && stored.RUB && stored.GLOVES);
    QCOMPARE(stored.Notes, u"Hand rub dispenser empty"_s);
    view.Screenshot(u"phone-7-session-after-save"_s);

    // Both spies are attached before the click so the signals sent during close are counted.
    QSignalSpy completed(&session.Controller, &Screen::fOnCompletedAudit);
    QSignalSpy finished(&session.Controller, &Screen::finished);
    QVERIFY(view.Click(u"CloseSession"_s));
    QCOMPARE(completed.count(), 1);
    // Closing counts the completed audit once and leaves one audit to sync, yet the window stays
    // open on the result card.
    QCOMPARE(session.Audit->AuditsToSync(), 1);
    // The closed session's result, until Done; the phone times no hand action.
    QVERIFY(view.WaitOpened(u"sessionResultCard"_s));
    QCOMPARE(textOf(view, u"resultOverall"_s), u"1 of 1, 100 % (21-100 %)"_s);
    QVERIFY(view.Item(u"resultOverallFew"_s)->isVisible());
    QCOMPARE(textOf(view, u"resultProviders"_s, "count"), u"1"_s);
    // Two moments, the two ticked above, from one provider.
    QCOMPARE(textOf(view, u"resultMoments"_s, "count"), u"2"_s);
    QVERIFY(!view.Item(u"resultHandActions"_s)->isVisible());
    view.Screenshot(u"phone-result"_s);
    // finished is held back until Done is pressed, and the window then hides.
    QCOMPARE(finished.count(), 0);
    QVERIFY(view.Click(u"resultDoneButton"_s));
    QCOMPARE(finished.count(), 1);
    QTRY_VERIFY(!view.Window()->isVisible());
    // Any warning the harness collected during the run fails the test and is printed.
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

// Each pass drives the controller directly, with no view: add, provider 0, letter 0, moment 1,
// save. The view is loaded only afterwards, so it opens on an already full session whose completed
// count is expected to read 160.
void TestSingleObservationView::fullSessionOffersNoAdd()
{
    PhoneSession session;
    for (int n = 0; n < MaxObservations; ++n) {
        session.Controller.AddObservationClick();
        session.Controller.HCPSelected(0);
        session.Controller.HCPNumberSelected(0);
        session.Controller.ToggleMomentCheckAccessory(1);
        session.Controller.savebuttonClick();
    }
    ViewHarness view;
    QVERIFY(loadPhoneView(view, session.Controller));
    QVERIFY(view.Item(u"sessionmessage"_s)->isVisible());
    QVERIFY(!view.Item(u"AddObservation"_s)->isEnabled());
    // Click reports false on the disabled button, so no observation can be added.
    QVERIFY(!view.Click(u"AddObservation"_s));
    QCOMPARE(textOf(view, u"completedlistitem"_s, "detail"), u"160"_s);
    view.Screenshot(u"phone-8-session-full"_s);
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

void TestSingleObservationView::closeRefusedWhileObservationsAreUnsaved()
{
    // One entry is saved with a provider and letter but with no moment ticked before the view
    // opens.
    PhoneSession session;
    session.Controller.AddObservationClick();
    session.Controller.HCPSelected(0);
    session.Controller.HCPNumberSelected(0);
    session.Controller.savebuttonClick();
    ViewHarness view;
    QVERIFY(loadPhoneView(view, session.Controller));
    // A window-system close does not hide the window here. The unsavedDialog opens instead, and
    // closeSessionButton then sets the modal result to mrOk.
    view.Window()->close();
    QVERIFY(view.Window()->isVisible());
    QTRY_VERIFY(view.Find(u"unsavedDialog"_s)->property("opened").toBool());
    view.Screenshot(u"phone-9-close-refused"_s);
    QVERIFY(view.Click(u"closeSessionButton"_s));
    QCOMPARE(session.Controller.ModalResult(), int(mrOk));
    QVERIFY(view.WaitOpened(u"sessionResultCard"_s));
    // The one saved entry ticked no moment, so the result reads 0 of 0.
    QCOMPARE(textOf(view, u"resultOverall"_s), u"0 of 0"_s);
    // Closed by the window system while the result shows, the window ends as Done ends it.
    QSignalSpy finished(&session.Controller, &Screen::finished);
    view.Window()->close();
    QTRY_VERIFY(!view.Window()->isVisible());
    QTRY_COMPARE(finished.count(), 1);
    // The first argument of finished carries the modal result, mrOk as set by closeSessionButton.
    QCOMPARE(finished.first().first().toInt(), int(mrOk));
    QVERIFY2(view.Warnings().isEmpty(), qPrintable(view.Warnings().join(u'\n')));
}

// The main window opens the view for a controller it has set up; the window goes with it.
void TestSingleObservationView::openedByTheMainWindowsEntryPoint()
{
    PhoneSession session;
    ViewHarness view;
    // A separate heap controller is used, initialised with the session's audit, so its lifetime
    // can be ended after the window's.
    auto *controller = new Screen;
    controller->Init(session.Audit.get());
    QString error;
    // The QPointer turns null when the window object is deleted, which is how the test sees the
    // window go with the controller's close.
    QPointer<QQuickWindow> window = OpenAuditWindow(
        view.Engine(), QString::fromLatin1(Screen::ViewUrl), controller, nullptr, &error);
    QVERIFY2(window, qPrintable(error));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->modality(), Qt::ApplicationModal);
    QCOMPARE(window->property("controller").value<Screen *>(), controller);
    QVERIFY(window->isVisible());
    // With nothing recorded, FormCloseQuery agrees to close, and the window is then destroyed. The
    // controller is deleted only after that, so the window never holds a deleted controller.
    QVERIFY(controller->FormCloseQuery());
    QTRY_VERIFY(window.isNull());
    delete controller;

    // An unloadable view gives no window and fills the error string.
    QVERIFY(!OpenAuditWindow(view.Engine(), u"qrc:/Oxlet/NoSuchView.qml"_s, &session.Controller,
                             nullptr, &error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestSingleObservationView)
#include "tst_singleobservationview.moc"
