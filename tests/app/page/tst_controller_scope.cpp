// The registration path of a widget without a route: its controller is registered while the
// widget lives and closed with it; a registration another one replaced is left alone; a
// controller already registered under a shared key is found, not replaced.
#include "app/core/page/controller_scope.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/di.h"

#include <QTest>
#include <QWidget>

#include <memory>

namespace {

class SayacController : public Controller {
public:
    explicit SayacController(int baslangic = 0) : deger(baslangic) {}
    int deger;
    bool basladi = false;
    bool kapandi = false;

protected:
    void onInit() override { basladi = true; }
    void onClose() override { kapandi = true; }
};

} // namespace

class tst_ControllerScope : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { Di::reset(); }
    void cleanup() { Di::reset(); }

    void madeForAWidgetGoesWithIt()
    {
        auto first = std::make_unique<QWidget>();
        auto second = std::make_unique<QWidget>();
        // Two widgets of the same kind at once each keep their own.
        const auto a = ControllerScope::make<SayacController>(first.get(), 3);
        const auto b = ControllerScope::make<SayacController>(second.get(), 4);
        QVERIFY(a != b);
        QCOMPARE(a->deger, 3);
        QVERIFY(a->basladi);
        QCOMPARE(Di::findShared<SayacController>(ControllerScope::ownTag(first.get())), a);
        QCOMPARE(Di::findShared<SayacController>(ControllerScope::ownTag(second.get())), b);

        first.reset();
        QVERIFY(a->kapandi);
        QVERIFY(!b->kapandi);
        QVERIFY(Di::isRegistered<SayacController>(ControllerScope::ownTag(second.get())));
        second.reset();
        QVERIFY(b->kapandi);
    }

    void sharedKeyFindsTheRegisteredOne_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::newRow("none registered: made for the widget") << false;
        QTest::newRow("one registered: found, and kept after the widget") << true;
    }
    void sharedKeyFindsTheRegisteredOne()
    {
        QFETCH(bool, registered);
        std::shared_ptr<SayacController> before;
        if (registered) {
            before = std::make_shared<SayacController>(9);
            Di::put(before, {.tag = QStringLiteral("ortak")});
        }
        auto widget = std::make_unique<QWidget>();
        const auto found = ControllerScope::findOrMake<SayacController>(widget.get(), QStringLiteral("ortak"));
        QVERIFY(found);
        QCOMPARE(found->deger, registered ? 9 : 0);
        QVERIFY(found->basladi);
        widget.reset();
        QCOMPARE(Di::isRegistered<SayacController>(QStringLiteral("ortak")), registered);
        QCOMPARE(found->kapandi, !registered);
    }

    void aReplacedRegistrationIsLeftAlone()
    {
        auto widget = std::make_unique<QWidget>();
        const auto mine = ControllerScope::findOrMake<SayacController>(widget.get());
        // Another owner took the key over meanwhile (a page opened again for the same thing).
        Di::remove<SayacController>();
        auto theirs = std::make_shared<SayacController>(5);
        Di::put(theirs);
        QVERIFY(mine->kapandi);
        widget.reset();
        QVERIFY(!theirs->kapandi);
        QCOMPARE(Di::findShared<SayacController>(), theirs);
    }
};

QTEST_MAIN(tst_ControllerScope)
#include "tst_controller_scope.moc"
