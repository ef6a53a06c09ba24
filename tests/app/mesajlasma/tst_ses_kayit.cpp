// The voice-note control with a recorder stand-in: starting, the elapsed time, finishing (by
// hand and at two minutes), cancelling and abandoning, and no microphone at all.
#include "support/page_fixture.h"

#include "app/modules/mesajlasma/widgets/ses_kayit_widget.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// What the fake recorder is told to do and what it was asked to do. It lives in the test and not
// in the recorder, because the widget gets its recorder from a factory and the test holds no
// pointer to it.
struct Kayitci {
    bool mikrofon = true;
    bool yaz = true;        // whether stopping leaves a file
    QString yol;
    int basla = 0;
};

// Works on the test's Kayitci through a plain pointer, so that struct has to outlive every
// recorder made from it.
class SahteKaydedici : public SesKaydedici {
public:
    explicit SahteKaydedici(Kayitci *k) : m_k(k) {}
    bool izinIste() override { return m_k->mikrofon; }
    bool kaydedebilir() override { return m_k->mikrofon; }
    // Leaves a real file of three bytes at the path, so the cases can check on disk whether the
    // widget kept or removed it. Counts the call even if the file cannot be written.
    bool basla(const QString &path) override
    {
        ++m_k->basla;
        m_k->yol = path;
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("aac") == 3;
    }
    // Returns the path even when yaz is false and the file has just been removed. The widget then
    // holds a path with nothing behind it, which is what dosyasizKayitSessizceDuser needs.
    std::optional<QString> durdur() override
    {
        if (!m_k->yaz) QFile::remove(m_k->yol);
        return m_k->yol;
    }

private:
    Kayitci *m_k;
};

} // namespace

// The widget under test gets its recorder from the factory set in initTestCase() and reports a
// finished recording through the callback given in yeni(). Each case drives it by calling
// _basla(), _bitir() or _iptal() directly, then looks at m_k, m_teslim and the files in m_dir.
class tst_SesKayit : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    Kayitci m_k;
    QList<QPair<QString, int>> m_teslim;

    std::unique_ptr<SesKayitWidget> yeni()
    {
        return std::make_unique<SesKayitWidget>([this](const QString &yol, int sn) { m_teslim.append({yol, sn}); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initComponents();
        SesKayitWidget::_klasorForTests = m_dir.path();
        // The factory hands out the address of m_k, so init() resets the struct by assigning to it
        // and the address stays valid.
        SesKaydedici::setFactory([this] { return std::make_unique<SahteKaydedici>(&m_k); });
    }
    void init()
    {
        m_k = {};
        m_teslim.clear();
        // tickMs is static and ikiDakikadaKendiBiter lowers it to 1, so it is set back before each
        // case.
        SesKayitWidget::tickMs = 1000;
    }

    void mikrofonYoksaBostaKalir()
    {
        m_k.mikrofon = false;
        auto w = yeni();
        w->show();
        w->_basla();
        QVERIFY(!w->kayitta());
        // Without permission the widget stops before it reaches the recorder's basla(), so the
        // count stays 0 and no file is made.
        QCOMPARE(m_k.basla, 0);
        QVERIFY(PageFixture::byName(w.get(), QStringLiteral("Sesli not")));
    }

    void bitirDosyayiTeslimEder()
    {
        auto w = yeni();
        w->show();
        w->_basla();
        QVERIFY(w->kayitta());
        QVERIFY(w->yol().startsWith(m_dir.path() + QStringLiteral("/ses_")));
        QVERIFY(w->yol().endsWith(QStringLiteral(".m4a")));
        QVERIFY(PageFixture::showsText(w.get(), QStringLiteral("Kayıtta · 00:00")));
        w->_bitir();   // before the first tick: 0 seconds, no minimum
        QVERIFY(!w->kayitta());
        QCOMPARE(m_teslim.size(), 1);
        QCOMPARE(m_teslim.first().second, 0);
        QVERIFY(QFile::exists(m_teslim.first().first));
    }

    void ikiDakikadaKendiBiter()
    {
        // Each tick counts as one second whatever its real length. At 1 ms, the 120 ticks up to
        // the limit pass well within the time QTRY_VERIFY waits.
        SesKayitWidget::tickMs = 1;
        auto w = yeni();
        w->_basla();
        QTRY_VERIFY(!w->kayitta());
        QCOMPARE(m_teslim.size(), 1);
        QCOMPARE(m_teslim.first().second, 120);
    }

    void iptalDosyayiSiler()
    {
        auto w = yeni();
        w->_basla();
        // The path is copied while the recording runs, because it is needed after the recording,
        // or in the next case the widget itself, is gone.
        const QString yol = w->yol();
        QVERIFY(QFile::exists(yol));
        w->_iptal();
        QVERIFY(!QFile::exists(yol));
        QVERIFY(m_teslim.isEmpty());
        QVERIFY(!w->kayitta());
    }

    void birakilanKayitSilinir()
    {
        auto w = yeni();
        w->_basla();
        const QString yol = w->yol();
        // Destroying the widget in the middle of a recording counts as abandoning it: the file
        // goes and the callback is not called.
        w.reset();
        QVERIFY(!QFile::exists(yol));
        QVERIFY(m_teslim.isEmpty());
    }

    void dosyasizKayitSessizceDuser()
    {
        m_k.yaz = false;
        auto w = yeni();
        w->_basla();
        w->_bitir();
        QVERIFY(m_teslim.isEmpty());
    }

    void sureMetni_data()
    {
        QTest::addColumn<int>("sn");
        QTest::addColumn<QString>("metin");
        QTest::newRow("7 s") << 7 << "00:07";
        QTest::newRow("120 s") << 120 << "02:00";
    }
    void sureMetni()
    {
        QFETCH(int, sn);
        QFETCH(QString, metin);
        QCOMPARE(SesKayitWidget::sureMetni(sn), metin);
    }
};

QTEST_MAIN(tst_SesKayit)
#include "tst_ses_kayit.moc"
