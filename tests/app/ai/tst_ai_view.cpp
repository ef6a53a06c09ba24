// The assistant's chat screen and its settings screen in the real window, the outside services
// stood in for by the fake backend: first start, the key-required state, asking, the history
// sent, and choosing provider, model and key.
#include "support/page_fixture.h"

#include "app/core/ui/components/app_action_button.h"
#include "app/modules/ai/controllers/ai_controller.h"
#include "app/modules/ai/views/ai_settings_view.h"
#include "app/modules/ai/views/ai_view.h"
#include "app/routes/core/app_routes.h"
#include "platform/reactive/di.h"
#include "platform/router/navigator.h"
#include "platform/secure/secure_store.h"
#include "platform/storage/preferences.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QCoroTimer>
#include <QScopeGuard>
#include <QTest>
#include <boost/json.hpp>

using namespace PageFixture;
using R = FakeBackend::Reply;
namespace json = boost::json;

namespace {

const QString kProxy = QStringLiteral("ai/anthropic.php");

R claude(const char *text)
{
    return R::json(200, json::value(json::object{{"content", json::array{json::object{{"type", "text"}, {"text", text}}}}}));
}

MemorySecureStore &secure() { return static_cast<MemorySecureStore &>(SecureStore::instance()); }

// A store whose reads of one key wait until released, so that a slower read can be overtaken.
class YavasDepo : public MemorySecureStore {
public:
    QString yavas;
    bool birak = true;
    int bitenYavas = 0;
    QCoro::Task<SecureResult> read(QString key) override
    {
        if (key != yavas)
            co_return co_await MemorySecureStore::read(key);
        while (!birak)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        SecureResult r = co_await MemorySecureStore::read(key);
        ++bitenYavas;
        co_return r;
    }
};

} // namespace

class tst_AiView : public QObject {
    Q_OBJECT

    std::unique_ptr<AppWindow> m_app;
    FakeBackend &fake() { return FakeBackend::shared(); }

    AiView *openAi()
    {
        return qobject_cast<AiView *>(m_app->openAs(QStringLiteral("kres"), AppRoutes::zandrelAi, {}, {.push = true}));
    }
    AiSettingsView *openSettings()
    {
        auto *v = qobject_cast<AiSettingsView *>(
            m_app->openAs(QStringLiteral("kres"), AppRoutes::zandrelAiAyarlar, {}, {.push = true}));
        for (int i = 0; v && v->isLoading() && i < 300; ++i)
            QTest::qWait(10);
        return v && !v->isLoading() ? v : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        initSession();
        AiEndpoints &e = AiService::endpoints();
        e.anthropic = e.gemini = e.groq = e.openrouter = FakeBackend::shared().origin();
    }
    void init()
    {
        reset();
        secure().setFailing(false);
        for (AiProvider p : aiProviders)
            QCoro::waitFor(SecureStore::instance().remove(AiService::kKeyPrefix + AiCatalog::name(p)));
        m_app = std::make_unique<AppWindow>();
    }
    void cleanup() { m_app.reset(); }

    void firstStartWithNothingStored()
    {
        auto *v = openAi();
        QVERIFY(v);
        QTRY_COMPARE(v->shownRows(), QStringList{QStringLiteral("assistant|") + AiController::kGreeting});
        QVERIFY(v->showsConversation());
        QCOMPARE(v->findChild<QLabel *>(QStringLiteral("aiModel"))->property("fullText").toString(),
                 QStringLiteral("Claude · claude-haiku-4-5"));
        QCOMPARE(byName(v, QStringLiteral("Hazır")) != nullptr, true);
        for (const QString &s : AiController::suggestions())
            QVERIFY2(byName(v, s), qPrintable(s));
        QVERIFY(Di::isRegistered<AiController>(AiController::kTag));

        // A suggestion asks at once; then the suggestions are gone for good.
        fake().on("POST", kProxy, claude("İşte bir plan"));
        QVERIFY(click(v, AiController::suggestions()[0]));
        QTRY_COMPARE(v->shownRows().last(), QStringLiteral("assistant|İşte bir plan"));
        QCOMPARE(v->shownRows().size(), 3);
        QVERIFY(!byName(v, AiController::suggestions()[1]));
        const json::array sent = requests(kProxy)[0].jsonObject().at("messages").as_array();
        QCOMPARE(sent.size(), std::size_t(2));   // the greeting and the question
        QCOMPARE(sent[0].at("role").as_string(), json::string("assistant"));

        // Clearing brings back the greeting and the suggestions.
        QVERIFY(click(v, QStringLiteral("Sohbeti temizle")));
        QTRY_COMPARE(v->shownRows().size(), 1);
        QTRY_VERIFY(byName(v, AiController::suggestions()[1]));

        // The route's controller ends with the route.
        m_app->navigator->back();
        m_app->settle();
        QTRY_VERIFY(!Di::isRegistered<AiController>(AiController::kTag));
    }

    void keyRequiredState()
    {
        QCoro::waitFor(AiService::setActiveProvider(AiProvider::gemini));
        auto *v = openAi();
        QVERIFY(v);
        QTRY_VERIFY(!v->showsConversation());
        QVERIFY(showsText(v, QStringLiteral("API Anahtarı Gerekli")));
        QVERIFY(byName(v, QStringLiteral("AI Ayarlarını Aç")));
        QVERIFY(byName(v, QStringLiteral("Anahtar gerekli")));
        QVERIFY(!byName(v, AiController::suggestions()[0]));
        v->composerField()->setPlainText(QStringLiteral("Soru"));
        QVERIFY(click(v, QStringLiteral("Gönder")));
        QTRY_VERIFY(toastShows(QStringLiteral("API Anahtarı Gerekli|Önce sağ üstteki ayarlardan API anahtarınızı girin.")));
        QTRY_COMPARE(v->composerField()->toPlainText(), QString());
        QCOMPARE(requests(QStringLiteral("/v1beta/*")).size(), 0);
        QTRY_COMPARE(v->shownRows().size(), 1);   // only the greeting
    }

    void composerRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sent");
        QTest::newRow("spaces only") << QStringLiteral("   \n ") << false;
        QTest::newRow("a question") << QStringLiteral("  Merhaba  ") << true;
    }
    void composerRules()
    {
        QFETCH(QString, text);
        QFETCH(bool, sent);
        auto *v = openAi();
        QVERIFY(v);
        QTRY_COMPARE(v->shownRows().size(), 1);
        fake().on("POST", kProxy, claude("Yanıt").delayed(400));
        v->composerField()->setFocus();
        v->composerField()->setPlainText(text);
        QTest::keyClick(v->composerField(), Qt::Key_Return, Qt::ControlModifier);
        if (!sent) {
            QTest::qWait(100);
            QCOMPARE(v->composerField()->toPlainText(), text);
            QCOMPARE(requests(kProxy).size(), 0);
            return;
        }
        QTRY_COMPARE(v->composerField()->toPlainText(), QString());
        // In flight: the send button is disabled, submit keeps new text, the list ends typing.
        QTRY_COMPARE(v->shownRows().last(), QStringLiteral("typing"));
        QVERIFY(!byName(v, QStringLiteral("Gönder"))->isEnabled());
        v->composerField()->setPlainText(QStringLiteral("ikinci"));
        QTest::keyClick(v->composerField(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(v->composerField()->toPlainText(), QStringLiteral("ikinci"));
        QTRY_COMPARE(v->shownRows().last(), QStringLiteral("assistant|Yanıt"));
        QCOMPARE(v->shownRows()[1], QStringLiteral("user|Merhaba"));
        QCOMPARE(requests(kProxy).size(), 1);
        QVERIFY(byName(v, QStringLiteral("Gönder"))->isEnabled());
    }

    void historyKeepsTheLastTwelveWithoutErrors()
    {
        auto *v = openAi();
        QVERIFY(v);
        QTRY_COMPARE(v->shownRows().size(), 1);
        AiController &c = v->controller();
        // 20 exchanges, some answers failures.
        int n = 0;
        fake().on("POST", kProxy, [&n](const FakeBackend::Request &) {
            ++n;
            return n % 5 == 0 ? R::json(500, QByteArray("{}")) : claude(("cevap " + std::to_string(n)).c_str());
        });
        for (int i = 1; i <= 20; ++i)
            QCoro::waitFor(c.sendPrompt(QStringLiteral("soru %1").arg(i)));
        const QList<AiChatMessage> all = c.messages.peek();
        QCOMPARE(all.size(), 41);
        int errors = 0;
        for (const AiChatMessage &m : all) {
            if (m.isError) {
                ++errors;
                QCOMPARE(m.content, QStringLiteral("⚠️ HTTP 500 hatası"));
            }
        }
        QVERIFY(errors >= 1);
        const json::array last = requests(kProxy).last().jsonObject().at("messages").as_array();
        QCOMPARE(last.size(), std::size_t(12));
        QCOMPARE(last.back().at("content").as_string(), json::string("soru 20"));
        for (const json::value &m : last)
            QVERIFY(!QString::fromUtf8(m.at("content").as_string().c_str()).startsWith(QStringLiteral("⚠️")));
        // Sent with the last question: the last 12 entries before its answer that are not
        // error reports, in order.
        QStringList expected;
        for (qsizetype i = all.size() - 2; i >= 0 && expected.size() < 12; --i)
            if (!all[i].isError) expected.prepend(all[i].content);
        QStringList sent;
        for (const json::value &m : last)
            sent << QString::fromUtf8(m.at("content").as_string().c_str());
        QCOMPARE(sent, expected);
        QTRY_COMPARE(v->shownRows().size(), 41);
    }

    void settingsFirstOpening()
    {
        auto *v = openSettings();
        QVERIFY(v);
        QCOMPARE(v->provider(), AiProvider::anthropic);
        QCOMPARE(v->model(), QStringLiteral("claude-haiku-4-5"));
        QWidget *card = v->findChild<QWidget *>(QStringLiteral("aiSaglayici_anthropic"));
        QVERIFY(card);
        QVERIFY(showsText(card, QStringLiteral("KURULU")));
        QVERIFY(showsText(card, QStringLiteral("Anahtar yok")));
        QVERIFY(showsText(v->findChild<QWidget *>(QStringLiteral("aiSaglayici_groq")), QStringLiteral("ÜCRETSİZ")));
        QCOMPARE(v->findChild<QWidget *>(QStringLiteral("aiModel_claude-haiku-4-5"))->accessibleDescription(), QStringLiteral("seçili"));
        QVERIFY(showsText(v, QStringLiteral("Claude API Anahtarı (opsiyonel)")));
        QVERIFY(click(v, QStringLiteral("Kaydet ve Aktif Et")));
        QTRY_VERIFY(toastShows(QStringLiteral("Kaydedildi|Anthropic Claude aktif edildi (Model: claude-haiku-4-5)")));
        QCOMPARE(Preferences::getString(QStringLiteral("ai_active_provider")), QStringLiteral("anthropic"));
        QTRY_VERIFY(showsText(card, QStringLiteral("Anahtar tanımlı")));
    }

    void emptyKeyRefusedWithoutProxy()
    {
        auto *v = openSettings();
        QVERIFY(v);
        QVERIFY(click(v, QStringLiteral("Google Gemini")));
        QTRY_COMPARE(v->provider(), AiProvider::gemini);
        QCOMPARE(v->model(), QStringLiteral("gemini-2.0-flash"));
        QVERIFY(showsText(v, QStringLiteral("Anahtar formatı: AIza…")));
        QVERIFY(click(v, QStringLiteral("Kaydet ve Aktif Et")));
        QTRY_VERIFY(toastShows(QStringLiteral("Uyarı|API anahtarı boş bırakılamaz.")));
        QVERIFY(!Preferences::contains(QStringLiteral("ai_active_provider")));
        QVERIFY(!Preferences::contains(QStringLiteral("ai_model_gemini")));
    }

    void keyFieldAndDelete()
    {
        auto *v = openSettings();
        QVERIFY(v);
        QVERIFY(click(v, QStringLiteral("Groq")));
        QTRY_COMPARE(v->provider(), AiProvider::groq);
        QLineEdit *field = v->keyField();
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QVERIFY(!byName(v, QStringLiteral("Bu sağlayıcının anahtarını sil")));
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral(" gsk a b "));
        QCOMPARE(field->text(), QStringLiteral("gskab"));
        QGuiApplication::clipboard()->setText(QStringLiteral(" 1 2\t3\n"));
        field->paste();
        QCOMPARE(field->text(), QStringLiteral("gskab123"));
        QTRY_VERIFY(byName(v, QStringLiteral("Bu sağlayıcının anahtarını sil")));
        // Picking a model only changes the screen.
        QTRY_VERIFY(click(v, QStringLiteral("Gemma 2 9B")));
        QTRY_COMPARE(v->model(), QStringLiteral("gemma2-9b-it"));
        QVERIFY(!Preferences::contains(QStringLiteral("ai_model_groq")));
        QVERIFY(click(v, QStringLiteral("Kaydet ve Aktif Et")));
        QTRY_VERIFY(toastShows(QStringLiteral("Groq aktif edildi (Model: gemma2-9b-it)")));
        QCOMPARE(secure().peek(QStringLiteral("ai_apikey_groq")).value_or(QString()), QStringLiteral("gskab123"));
        QVERIFY(!Preferences::contains(QStringLiteral("ai_apikey_groq")));
        // Deleting removes the stored key even though the field holds something else now.
        field->setText(QStringLiteral("yeni"));
        QVERIFY(click(v, QStringLiteral("Bu sağlayıcının anahtarını sil")));
        QTRY_VERIFY(!secure().peek(QStringLiteral("ai_apikey_groq")));
        QTRY_COMPARE(field->text(), QString());
        QTRY_VERIFY(!byName(v, QStringLiteral("Bu sağlayıcının anahtarını sil")));
        QVERIFY(!v->keyStatus(AiProvider::groq));
    }

    void aRefusedKeyIsNotReportedAsSaved()
    {
        auto *v = openSettings();
        QVERIFY(v);
        QVERIFY(click(v, QStringLiteral("OpenRouter")));
        QTRY_COMPARE(v->provider(), AiProvider::openrouter);
        v->keyField()->setText(QStringLiteral("sk-or-1"));
        secure().setFailing(true);
        QVERIFY(click(v, QStringLiteral("Kaydet ve Aktif Et")));
        QTRY_VERIFY(toastShows(QStringLiteral("API anahtarı güvenli depoya kaydedilemedi.")));
        QVERIFY(!toastShows(QStringLiteral("Kaydedildi")));
        QVERIFY(!Preferences::contains(QStringLiteral("ai_active_provider")));
        QVERIFY(!v->keyStatus(AiProvider::openrouter));
        QVERIFY(!v->isSaving());
        for (const QString &line : logLines())
            QVERIFY(!line.contains(QStringLiteral("sk-or-1")));
    }

    // Choosing a provider whose key reads slowly and then another: the slower answer for the
    // earlier choice never replaces the provider being edited.
    void aLateKeyReadForAnEarlierProviderIsDropped()
    {
        SecureStore::setInstance(std::make_unique<YavasDepo>());
        auto geriAl = qScopeGuard([] { SecureStore::setInstance(std::make_unique<MemorySecureStore>()); });
        auto &depo = static_cast<YavasDepo &>(SecureStore::instance());
        QVERIFY(QCoro::waitFor(AiService::setApiKey(AiProvider::groq, QStringLiteral("gsk-groq"))));
        QVERIFY(QCoro::waitFor(AiService::setApiKey(AiProvider::openrouter, QStringLiteral("sk-or-1"))));
        auto *v = openSettings();
        QVERIFY(v);
        depo.yavas = AiService::kKeyPrefix + AiCatalog::name(AiProvider::groq);
        depo.birak = false;
        QVERIFY(click(v, QStringLiteral("Groq")));
        QVERIFY(click(v, QStringLiteral("OpenRouter")));
        QTRY_COMPARE(v->provider(), AiProvider::openrouter);
        QCOMPARE(v->keyField()->text(), QStringLiteral("sk-or-1"));
        depo.birak = true;
        QTRY_COMPARE(depo.bitenYavas, 1);
        m_app->settle();
        QCOMPARE(v->provider(), AiProvider::openrouter);
        QCOMPARE(v->keyField()->text(), QStringLiteral("sk-or-1"));
    }

    // A delete the store refuses is an error; the key and its "Anahtar tanımlı" stay.
    void aRefusedKeyDeleteIsAnError()
    {
        QCoro::waitFor(AiService::setActiveProvider(AiProvider::groq));
        QVERIFY(QCoro::waitFor(AiService::setApiKey(AiProvider::groq, QStringLiteral("gsk-1"))));
        auto *v = openSettings();
        QVERIFY(v);
        QCOMPARE(v->provider(), AiProvider::groq);
        QVERIFY(v->keyStatus(AiProvider::groq));
        secure().setFailing(true);
        QVERIFY(click(v, QStringLiteral("Bu sağlayıcının anahtarını sil")));
        QTRY_VERIFY(toastShows(QStringLiteral("API anahtarı silinemedi.")));
        m_app->settle();
        QVERIFY(v->keyStatus(AiProvider::groq));
        QCOMPARE(v->keyField()->text(), QStringLiteral("gsk-1"));
        QVERIFY(byName(v, QStringLiteral("Bu sağlayıcının anahtarını sil")));
        secure().setFailing(false);
        QVERIFY(secure().peek(QStringLiteral("ai_apikey_groq")));
    }

    void leavingWithoutSavingKeepsTheActiveProvider()
    {
        auto *v = openSettings();
        QVERIFY(v);
        QVERIFY(click(v, QStringLiteral("Groq")));
        QTRY_COMPARE(v->provider(), AiProvider::groq);
        m_app->navigator->back();
        m_app->settle();
        QCOMPARE(QCoro::waitFor(AiService::getActiveProvider()), AiProvider::anthropic);
    }

    void gridColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("640") << 640 << 1;
        QTest::newRow("641") << 641 << 2;
        QTest::newRow("narrow") << 360 << 1;
    }
    void gridColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(AiSettingsView::columnsFor(width), columns);
    }

    void removingTheActiveKeyBringsBackTheKeyRequiredState()
    {
        QCoro::waitFor(AiService::setActiveProvider(AiProvider::gemini));
        QVERIFY(QCoro::waitFor(AiService::setApiKey(AiProvider::gemini, QStringLiteral("AIza-1"))));
        auto *v = openAi();
        QVERIFY(v);
        QTRY_VERIFY(byName(v, QStringLiteral("Hazır")));
        QVERIFY(v->showsConversation());
        QVERIFY(click(v, QStringLiteral("AI Ayarları")));
        m_app->settle();
        AiSettingsView *s = nullptr;
        QTRY_VERIFY((s = qobject_cast<AiSettingsView *>(m_app->page())) && !s->isLoading());
        QCOMPARE(s->provider(), AiProvider::gemini);
        QCOMPARE(s->keyField()->text(), QStringLiteral("AIza-1"));
        QVERIFY(click(s, QStringLiteral("Bu sağlayıcının anahtarını sil")));
        QTRY_VERIFY(!secure().peek(QStringLiteral("ai_apikey_gemini")));
        QVERIFY(click(s, QStringLiteral("Geri")));
        m_app->settle();
        QTRY_COMPARE(m_app->page(), static_cast<QWidget *>(v));
        QTRY_VERIFY(byName(v, QStringLiteral("Anahtar gerekli")));
        QTRY_VERIFY(!v->showsConversation());
    }
};

QTEST_MAIN(tst_AiView)
#include "tst_ai_view.moc"
