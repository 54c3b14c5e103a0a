// The device type: decided from a description of the primary screen, overridden by
// OXLET_DEVICE_TYPE, a desktop while no screen has been described.
#include "DeviceType.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Registers TDeviceType with Qt's meta-type system so that it can serve as a QTest data column.
Q_DECLARE_METATYPE(TDeviceType)

namespace {
// Sets OXLET_DEVICE_TYPE for its lifetime (empty: unset).
class DeviceTypeVariable
{
public:
    // An empty value unsets the variable, so a row can test the unset case. The destructor unsets
    // it in every case, so no row's value reaches the next row.
    explicit DeviceTypeVariable(const QString &value)
    {
        if (value.isEmpty())
            qunsetenv(Name);
        else
            qputenv(Name, value.toUtf8());
    }
    ~DeviceTypeVariable() { qunsetenv(Name); }
    // Copying is deleted so that each setting of the variable has exactly one owner to clear it.
    DeviceTypeVariable(const DeviceTypeVariable &) = delete;
    DeviceTypeVariable &operator=(const DeviceTypeVariable &) = delete;

private:
    static constexpr char Name[] = "OXLET_DEVICE_TYPE";
};
} // namespace

class TestDeviceType : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ofScreen_data();
    void ofScreen();
    void overriddenByTheEnvironment_data();
    void overriddenByTheEnvironment();
};

void TestDeviceType::ofScreen_data()
{
    QTest::addColumn<double>("diagonal");
    QTest::addColumn<int>("shorterSide");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<TDeviceType>("expected");
    // The rows mark the limits: 7.0 inches with 600 px is a tablet, while 6.9 inches or 599 px is
    // a phone, with or without touch. At larger sizes touch gives a tablet (23.8 inches) and no
    // touch a desktop (24 inches). A diagonal of 0 gives a desktop even with 1080 px.
    QTest::newRow("10-inch tablet") << 10.1 << 800 << true << dtTablet;
    QTest::newRow("phone") << 6.1 << 412 << true << dtPhone;
    QTest::newRow("small diagonal, wide logical side") << 6.9 << 800 << false << dtPhone;
    QTest::newRow("large diagonal, narrow logical side") << 8.0 << 599 << false << dtPhone;
    QTest::newRow("exactly 7 inches and 600 px") << 7.0 << 600 << true << dtTablet;
    QTest::newRow("desktop monitor") << 24.0 << 1080 << false << dtDesktop;
    QTest::newRow("size not reported") << 0.0 << 1080 << false << dtDesktop;
    QTest::newRow("nothing known") << 0.0 << 0 << false << dtDesktop;
    QTest::newRow("touch monitor") << 23.8 << 1080 << true << dtTablet;
}

void TestDeviceType::ofScreen()
{
    QFETCH(double, diagonal);
    QFETCH(int, shorterSide);
    QFETCH(bool, touch);
    QFETCH(TDeviceType, expected);
    QCOMPARE(DeviceTypeOfScreen({diagonal, shorterSide, touch}), expected);
}

void TestDeviceType::overriddenByTheEnvironment_data()
{
    QTest::addColumn<QString>("variable");
    // The screen described before the call: none (first row only: a description stays), a
    // phone or a desktop monitor.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<TDeviceType>("expected");
    QTest::newRow("unset, no screen described") << QString() << u"none"_s << dtDesktop;
    QTest::newRow("unset, phone screen") << QString() << u"phone"_s << dtPhone;
    QTest::newRow("phone on a desktop") << u"phone"_s << u"desktop"_s << dtPhone;
    // The variable matches after trimming and without regard to case, so " DESKTOP " wins over a
    // phone screen. An unknown name such as "watch" is ignored, and the screen decides.
    QTest::newRow("desktop on a phone") << u" DESKTOP "_s << u"phone"_s << dtDesktop;
    QTest::newRow("tablet") << u"Tablet"_s << u"desktop"_s << dtTablet;
    QTest::newRow("unknown name: the screen decides") << u"watch"_s << u"phone"_s << dtPhone;
}

void TestDeviceType::overriddenByTheEnvironment()
{
    QFETCH(QString, variable);
    QFETCH(QString, screen);
    QFETCH(TDeviceType, expected);
    // set lives to the end of the slot. The variable is therefore in force for GetDeviceType and
    // cleared afterwards.
    const DeviceTypeVariable set(variable);
    // For "none" nothing is registered, so the call sees whatever screen earlier rows described,
    // or none in the first row.
    if (screen == u"phone")
        RegisterPrimaryScreen({6.1, 412, true});
    else if (screen == u"desktop")
        RegisterPrimaryScreen({24.0, 1080, false});
    QCOMPARE(GetDeviceType(), expected);
}

QTEST_GUILESS_MAIN(TestDeviceType)
#include "tst_devicetype.moc"
