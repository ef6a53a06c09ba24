// The stand-in backend with its shipped data, as the demo shows it: what a user changes is
// kept and the next read shows it (the bell's counts, likes, permission decisions, class
// sizes, comments), the dashboard's, compliance, staff, report and usage figures follow the
// records of the own nursery, each role reads only the children it may see and a child's day only its
// class's lessons and activities, refused writes leave no trace, a message attachment is kept
// only for a member of its chat, and the pictures and documents the demo records name are served.
#include "support/standin_process.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSet>
#include <QNetworkReply>
#include <QDate>
#include <QDateTime>
#include <QTest>
#include <QUrl>
#include <boost/json.hpp>

#include <memory>
#include <optional>

namespace json = boost::json;

namespace {

// The value at a path such as "data/akis/[id=3]/begendim": object keys, "[id=N]" for the
// member of an array whose id is N and "[#N]" for its member at position N. Its JSON text, or
// "absent" when the path leads nowhere.
QByteArray valueAt(const json::value &root, const QString &path)
{
    // Follows the path one step at a time. "at" points into the caller's tree, so nothing is
    // copied until the value found is turned into text.
    const json::value *at = &root;
    for (const QString &step : path.split(QLatin1Char('/'))) {
        // The id is cut out between "[id=" and "]": for "[id=12]" the size is 7, and mid(4, 2)
        // gives "12". On a value that is not an array the step falls through and is tried as an
        // ordinary object key.
        if (step.startsWith(QLatin1String("[id=")) && at->is_array()) {
            const qint64 id = step.mid(4, step.size() - 5).toLongLong();
            const json::value *found = nullptr;
            for (const json::value &row : at->get_array()) {
                // Rows that are not objects, or whose id is absent or not a number, are passed
                // over. The search does not stop at a hit, so with two rows of the same id the
                // last one is taken.
                const json::value *rowId = row.is_object() ? row.get_object().if_contains("id") : nullptr;
                if (rowId && rowId->is_number() && rowId->to_number<qint64>() == id)
                    found = &row;
            }
            at = found;
        } else if (step.startsWith(QLatin1String("[#")) && at->is_array()) {
            // "[#3]" has size 4, and mid(2, 1) gives "3". Positions count from zero, and one past
            // the end gives null instead of reading outside the array, so "[#1]" reads as "absent"
            // when the list has one row.
            const qsizetype position = step.mid(2, step.size() - 3).toLongLong();
            at = position >= 0 && position < qsizetype(at->get_array().size()) ? &at->get_array()[size_t(position)] : nullptr;
        } else if (at->is_object()) {
            at = at->get_object().if_contains(step.toStdString());
        } else {
            at = nullptr;
        }
        // Checked after each step, because the next one looks through the pointer. A path that
        // breaks off early and one whose last key is not there give the same "absent".
        if (!at)
            return "absent";
    }
    // The result is JSON text, which shapes the values the tests expect: strings keep their
    // quotes, a JSON null is "null" and differs from "absent", and a floating-point number comes
    // in exponent form, so 23900.0 reads "2.39E4" while a whole number stays "3".
    return QByteArray::fromStdString(json::serialize(*at));
}

// The texts of one field of every row of the list at `path`.
QStringList column(const json::value &root, const QString &path, const char *field)
{
    QStringList out;
    // Takes plain object keys only; the "[id=N]" and "[#N]" steps of valueAt are not known here.
    // Once a step leads nowhere the pointer stays null through the rest of the path.
    const json::value *at = &root;
    for (const QString &step : path.split(QLatin1Char('/')))
        at = at && at->is_object() ? at->get_object().if_contains(step.toStdString()) : nullptr;
    // A marker row, so that an answer without the list cannot pass where a test expects an empty
    // one, as several rows about another family's children do.
    if (!at || !at->is_array())
        return {QStringLiteral("<no list>")};
    for (const json::value &row : at->get_array()) {
        const json::value *value = row.is_object() ? row.get_object().if_contains(field) : nullptr;
        // Each row gives one entry, in the order of the answer, so a comparison checks the number
        // of rows, their order and the field at once. A row without the field counts as "absent"
        // and is not skipped.
        out << (value ? QString::fromStdString(json::serialize(*value)) : QStringLiteral("absent"));
    }
    return out;
}

// A value that is valid JSON but no object becomes an empty object; text that is no JSON at all
// makes json::parse throw. A caller that checks for a non-empty result therefore asks for a real
// JSON object.
json::object parsedObject(const QByteArray &text)
{
    json::value v = json::parse(std::string_view(text.constData(), size_t(text.size())));
    return v.is_object() ? v.get_object() : json::object();
}

// One multipart form of text fields and a small text file under "file".
QByteArray attachmentForm(const QList<std::pair<QByteArray, QByteArray>> &fields, bool withFile)
{
    // Written out by hand so that the exact parts are known. Each part opens with the boundary
    // line, has a blank line between its headers and its value, and ends its lines with CRLF, as
    // multipart bodies require.
    QByteArray body;
    for (const auto &[name, value] : fields)
        body += "--demo-boundary\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    // The file's content is the seven bytes "merhaba", which attachmentsOnlyForChatMembers later
    // downloads and compares. Without the file only the text fields are sent, as when a chunked
    // upload is opened.
    if (withFile)
        body += "--demo-boundary\r\nContent-Disposition: form-data; name=\"file\"; filename=\"not.txt\"\r\n"
                "Content-Type: text/plain\r\n\r\nmerhaba\r\n";
    // The two dashes after the boundary close the form; without them the receiver would be left
    // waiting for another part.
    return body + "--demo-boundary--\r\n";
}

} // namespace

class tst_StandinDemo : public QObject {
    Q_OBJECT

    std::unique_ptr<StandinProcess> m_server;
    // Tokens by role name, filled on first use. They belong to the server process that issued
    // them, so init() empties this before it starts a new one.
    QHash<QString, QString> m_tokens;

    // Signs a demo user in the first time its role is asked for and reuses the token afterwards. A
    // test that wants a new session removes the entry, and the next call signs in again.
    QString token(const QString &role)
    {
        // An empty role means a request without a session, which lets a data row ask for the 401
        // case in the same column as the roles.
        if (role.isEmpty())
            return {};
        if (!m_tokens.contains(role)) {
            // "veli2": the parent of the second nursery.
            const QString signsInAs = role.endsWith(QLatin1Char('2')) ? role.chopped(1) : role;
            const auto a = m_server->post(QStringLiteral("auth/login"),
                                          {{"email", QString(role + QStringLiteral("@demo.zivezov")).toStdString()},
                                           {"password", "demo1234"},
                                           {"role", signsInAs.toStdString()}});
            const json::object data = a.data();
            const json::value *t = data.if_contains("token");
            // A failed sign-in is remembered too, as an empty token. The requests that follow then
            // go out without a session and fail their own checks instead of trying again.
            m_tokens.insert(role, t && t->is_string() ? QString::fromUtf8(t->get_string().c_str()) : QString());
        }
        return m_tokens.value(role);
    }

    // Takes the body as raw text, so that a test decides the exact JSON sent, including bodies
    // with absent or wrongly typed fields.
    StandinProcess::Answer postJson(const QString &role, const QString &path, const QByteArray &body)
    {
        return m_server->send("POST", path, body, "application/json", token(role));
    }

    // One row for every address of the demo files that the seed names and `pattern` matches
    // (its first group): a record whose file is missing shows as broken or cannot be opened.
    void seedAddresses(const QString &pattern)
    {
        // The helper adds the column and the rows for the data function that calls it, so the test
        // itself has to fetch "address".
        QTest::addColumn<QString>("address");
        // The seed is read from the source tree, not from the running server. Without the variable
        // there is no way to know which addresses to ask for, so the test is skipped and not
        // failed.
        const QString root = qEnvironmentVariable("ZANDREL_SOURCE_DIR");
        if (root.isEmpty())
            QSKIP("ZANDREL_SOURCE_DIR is not set");
        // One address may be named by several records and files. The set spans all the files, so
        // each address becomes one row and the row names stay unique.
        QSet<QString> seen;
        const QRegularExpression file(pattern);
        QDirIterator files(root + QStringLiteral("/tools/standin_backend/data"), {QStringLiteral("*.json")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile seed(files.next());
            QVERIFY(seed.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(seed.readAll());
            // Searches the text of the file without parsing it, so an address is found in whatever
            // collection or depth it stands. The patterns passed in include the quotes outside the
            // group, which ties a match to a whole JSON string.
            for (auto match = file.globalMatch(text); match.hasNext();) {
                const QString address = match.next().captured(1);
                if (!seen.contains(address)) {
                    seen.insert(address);
                    QTest::newRow(qPrintable(address)) << address;
                }
            }
        }
        // Guards against a pattern or folder that no longer fits: with no rows at all the test
        // would check nothing and still look fine.
        QVERIFY(!seen.isEmpty());
    }

private Q_SLOTS:
    // QtTest calls this before each row of a table, not just once for each function. That costs a
    // server start every time, but it lets the rows write freely and name fixed ids and counts.
    void init()
    {
        // A fresh server for every row: each starts from the seed.
        m_tokens.clear();
        m_server = std::make_unique<StandinProcess>(QStringList{QStringLiteral("--quiet")});
        QVERIFY2(m_server->start(), qPrintable(m_server->error()));
    }
    // Runs after each row as well, so a server that broke down during a request fails the row that
    // caused it.
    void cleanup() { QCOMPARE(m_server->stop(), 0); }

    void writesShowOnTheNextRead_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");

        // `role` writes and reads; "kres>veli" writes as the first and reads as the second.
        const auto row = [](const char *name, const char *role, const char *write, const char *body, const char *read, const char *path,
                            const char *before, const char *after) {
            // Splits the short form of the two users. "kres>veli" gives kres and veli, while a
            // plain "veli" is a list of one, whose first and last entries are the same, so that
            // user both writes and reads.
            const QStringList roles = QString::fromLatin1(role).split(QLatin1Char('>'));
            QTest::newRow(name) << roles.first() << QString::fromLatin1(write) << QByteArray(body) << roles.last()
                                << QString::fromLatin1(read) << QString::fromUtf8(path) << QByteArray(before) << QByteArray(after);
        };
        // Twenty posts are enough to hold all those a parent sees, so a row may look up any of
        // them by its id without paging.
        const char *feed = "akis/list?limit=20&offset=0";
        row("an announcement read stays read", "veli", "duyuru/okundu", R"({"id":1,"tip":"duyuru"})", "duyuru/list",
            "data/duyurular/[id=1]/okundu", "false", "true");
        row("a bulletin read stays read", "veli", "duyuru/okundu", R"({"id":1,"tip":"bulten"})", "bulten/list",
            "data/bultenler/[id=1]/okundu", "false", "true");
        // Before and after are alike on purpose here. The write itself must succeed, so the row
        // shows that the mark was kept for the parent and did not spread to the teacher.
        row("a parent's read mark is not the teacher's", "veli>ogretmen", "duyuru/okundu", R"({"id":1,"tip":"duyuru"})", "duyuru/list",
            "data/duyurular/[id=1]/okundu", "false", "false");
        // The seed already has this announcement marked read for the parent. Sending the mark
        // again must succeed and leave it set, so a repeated request does no harm.
        row("an announcement read twice keeps one mark", "veli", "duyuru/okundu", R"({"id":3,"tip":"duyuru"})", "duyuru/list",
            "data/duyurular/[id=3]/okundu", "true", "true");
        row("reading a notification lowers the bell", "veli", "bildirim/oku", R"({"id":107})", "bildirim/sayim",
            "data/toplam_okunmamis", "3", "2");
        row("reading all empties the list's unread count", "kres", "bildirim/oku", R"({"tumu":true})",
            "bildirim/list?limit=30&offset=0", "data/okunmamis_sayi", "3", "0");
        // A category without unread notifications drops out of the object instead of showing 0,
        // hence "absent" once its single unread one is read.
        row("a category's count follows its reads", "kres", "bildirim/oku", R"({"id":101})", "bildirim/sayim",
            "data/kategoriler/mesaj", "1", "absent");
        row("deleting an unread notification lowers the bell", "kres", "bildirim/sil", R"({"id":102})", "bildirim/sayim",
            "data/toplam_okunmamis", "3", "2");
        row("someone else's reads leave the bell", "kres>veli", "bildirim/oku", R"({"tumu":true})", "bildirim/sayim",
            "data/toplam_okunmamis", "3", "3");
        // This row and the next check the two halves of one like: the teacher's press leaves the
        // parent's own flag alone but raises the shared count from 2 to 3.
        row("someone else's like is counted, not shown as mine", "ogretmen>veli", "akis/begen", R"({"akis_id":1})", feed,
            "data/akis/[id=1]/begendim", "false", "false");
        row("someone else's like in the count", "ogretmen>veli", "akis/begen", R"({"akis_id":1})", feed,
            "data/akis/[id=1]/begeni_sayisi", "2", "3");
        row("a like is kept", "veli", "akis/begen", R"({"akis_id":1})", feed, "data/akis/[id=1]/begendim", "false", "true");
        row("a like is counted", "veli", "akis/begen", R"({"akis_id":1})", feed, "data/akis/[id=1]/begeni_sayisi", "2", "3");
        // Like and unlike are the same request. The parent already likes post 2 in the seed, so
        // one press turns the flag off and brings the count from 4 to 3.
        row("a second press takes the like back", "veli", "akis/begen", R"({"akis_id":2})", feed, "data/akis/[id=2]/begendim",
            "true", "false");
        row("a like taken back is not counted", "veli", "akis/begen", R"({"akis_id":2})", feed, "data/akis/[id=2]/begeni_sayisi",
            "4", "3");
        // A permission nobody decided reads as JSON null. Once decided it is a string, so the
        // expected value carries its quotes.
        row("a permission decision is kept", "veli", "aktiviteler/karar_ver", R"({"aktivite_id":1,"cocuk_id":1,"durum":"onaylandi"})",
            "aktiviteler/list?cocuk_id=1", "data/aktiviteler/[id=1]/izin_durum", "null", "\"onaylandi\"");
        row("a decision put back to pending", "veli", "aktiviteler/karar_ver", R"({"aktivite_id":2,"cocuk_id":2,"durum":"beklemede"})",
            "aktiviteler/list?cocuk_id=2", "data/aktiviteler/[id=2]/izin_durum", "\"onaylandi\"", "\"beklemede\"");
        // The decision is written for child 1 and the same activity is read for child 2. It has to
        // stay null there, although both children belong to the parent who decided.
        row("a decision is one child's", "veli", "aktiviteler/karar_ver", R"({"aktivite_id":1,"cocuk_id":1,"durum":"reddedildi"})",
            "aktiviteler/list?cocuk_id=2", "data/aktiviteler/[id=1]/izin_durum", "null", "null");
        // The path names the id the new announcement is expected to get, so before the write the
        // row does not exist and reads "absent". Seed rows that shift the numbering mean changing
        // such paths too; the lesson, comment, poll and activity rows below depend on it likewise.
        row("the platform's announcement reaches the chosen nursery", "admin", "duyuru/kaydet",
            R"({"baslik":"Bakım","icerik":"Gece bakım var","kres_id":102})", "duyuru/list", "data/duyurular/[id=4]/kres_id",
            "absent", "102");
        row("a new child fills its class", "kres", "cocuklar/create", R"({"ad":"Su","soyad":"Er","sinif_id":1})", "kres/siniflar/list",
            "data/siniflar/[id=1]/kayitli_cocuk_sayisi", "2", "3");
        // One move is checked from both sides: class 2 goes from two children to three here, and
        // the next row sees class 1 fall from two to one. A count kept by adding alone would pass
        // the first and fail the second.
        row("a child moved to another class", "kres", "cocuklar/update", R"({"id":1,"sinif_id":2})", "kres/siniflar/list",
            "data/siniflar/[id=2]/kayitli_cocuk_sayisi", "2", "3");
        row("a child moved out of a class", "kres", "cocuklar/update", R"({"id":1,"sinif_id":2})", "kres/siniflar/list",
            "data/siniflar/[id=1]/kayitli_cocuk_sayisi", "2", "1");
        row("a comment is counted", "veli", "akis/yorum_ekle", R"({"akis_id":1,"yorum":"Çok güzel"})", feed,
            "data/akis/[id=1]/yorum_sayisi", "1", "2");
        row("someone else's comment is counted", "ogretmen>veli", "akis/yorum_ekle", R"({"akis_id":2,"yorum":"Teşekkürler"})", feed,
            "data/akis/[id=2]/yorum_sayisi", "0", "1");
        row("a comment is one post's", "veli", "akis/yorum_ekle", R"({"akis_id":2,"yorum":"Tamam"})", feed,
            "data/akis/[id=1]/yorum_sayisi", "1", "1");
        // Comment 6 is the one the write creates. The flag depends on who reads: the same kind of
        // comment is "true" for its writer here, and "false" in the next row, where the teacher
        // wrote it and the parent reads.
        row("my comment is mine", "veli", "akis/yorum_ekle", R"({"akis_id":1,"yorum":"Çok güzel"})", "akis/yorum_list?akis_id=1",
            "data/yorumlar/[id=6]/benim", "absent", "true");
        row("someone else's comment is not mine", "ogretmen>veli", "akis/yorum_ekle", R"({"akis_id":1,"yorum":"Sağ olun"})",
            "akis/yorum_list?akis_id=1", "data/yorumlar/[id=6]/benim", "absent", "false");
        // The lesson carries no class, which makes it the whole nursery's, and so it appears on
        // child 1's day. The next row gives it class 2, and child 1, who is in class 1, must not
        // see it.
        row("a lesson for the whole nursery is on a child's day", "kres>veli", "ders/kaydet",
            R"({"tarih":"2026-12-16","baslik":"Bayrak töreni","sira":0})", "ders/list?tarih=2026-12-16&cocuk_id=1",
            "data/dersler/[id=19]/baslik", "absent", "\"Bayrak töreni\"");
        row("another class's lesson is not on a child's day", "kres>veli", "ders/kaydet",
            R"({"tarih":"2026-12-16","baslik":"Yüzme","sinif_id":2,"sira":0})", "ders/list?tarih=2026-12-16&cocuk_id=1",
            "data/dersler/[id=19]/baslik", "absent", "absent");
        row("an activity for the whole nursery reaches a child", "kres>veli", "aktiviteler/kaydet",
            R"({"ad":"Tiyatro","tarih":"2027-02-03"})", "aktiviteler/list?cocuk_id=2", "data/aktiviteler/[id=103]/ad", "absent",
            "\"Tiyatro\"");
        // The policy is written and read at the same address, by POST and by GET. The read must
        // give the value sent, 5 days, instead of the former 3.
        row("the reminder policy is kept", "kres", "odemeler/hatirlatma_ayar",
            R"({"aktif":0,"gun_once":5,"push_acik":1,"sms_acik":1,"gecikme_tekrar_gun":10})", "odemeler/hatirlatma_ayar",
            "data/gun_once", "3", "5");
        row("the online-payment policy is kept", "kres", "odemeler/online/ayar",
            R"({"saglayici":"iyzico","aktif":1,"test_modu":1,"komisyon_oran":2.5,"ayarlar":{"api_key":"abc"}})", "odemeler/online/ayar",
            "data/saglayici", "\"manuel\"", "\"iyzico\"");
        // The write is accepted with credentials in it, but the read must not hold "ayarlar" at
        // all. The row above sends the same body and checks that the rest of the policy is kept.
        row("the provider credentials are not kept", "kres", "odemeler/online/ayar",
            R"({"saglayici":"iyzico","aktif":1,"test_modu":1,"komisyon_oran":2.5,"ayarlar":{"api_key":"abc"}})", "odemeler/online/ayar",
            "data/ayarlar", "absent", "absent");
        // Two raw strings next to each other are joined by the compiler into one JSON text, so the
        // break may fall between any two members. The fee is 6750 and 1000 of it is paid, which
        // makes it partly paid.
        const char *payment = R"({"id":2,"cocuk_id":1,"kres_id":1,"donem":"2026-12","vade_tarihi":"2026-12-05","tutar":6750.0,)"
                              R"("tur":"aidat","odenen":1000.0,"odeme_tarihi":"2026-12-10","aciklama":"Ödeme yöntemi: havale"})";
        row("a payment taken makes the fee partly paid", "kres", "odemeler/kaydet", payment, "odemeler/list",
            "data/odemeler/[id=2]/durum", "\"odenmedi\"", "\"kismi\"");
        // The note sent with a payment begins with "Ödeme yöntemi:" and describes the payment, not
        // the fee, so the fee's own note stays null. paymentsTakenAddUp shows that another note is
        // stored.
        row("a payment taken keeps the fee's own note", "kres", "odemeler/kaydet", payment, "odemeler/list",
            "data/odemeler/[id=2]/aciklama", "null", "null");
        row("a payment taken is dated", "kres", "odemeler/kaydet", payment, "odemeler/list",
            "data/odemeler/[id=2]/odeme_tarihi", "null", "\"2026-12-10\"");
        // The amounts are floating-point numbers, written in exponent form by the serializer:
        // 23900 less the 1000 paid is 22900, so "2.39E4" turns into "2.29E4".
        row("a payment taken lowers the parent's remaining", "kres>veli", "odemeler/kaydet", payment, "odemeler/list",
            "data/ozet/kalan", "2.39E4", "2.29E4");
        const char *prefs = "bildirim/tercih_get";
        row("a saved preference stays", "veli", "bildirim/tercih_set", R"({"kategori":"mesaj","push":false})", prefs,
            "data/tercihler/mesaj/push", "true", "false");
        // The request names just the push channel. The e-mail setting of the same category has to
        // survive, so a save merges into what is stored and does not replace it.
        row("a channel not sent stays as it was", "veli", "bildirim/tercih_set", R"({"kategori":"duyuru","push":false})", prefs,
            "data/tercihler/duyuru/email", "true", "true");
        // This category has no entry before the write, so the save must create one. The rows above
        // cover changing an entry that the read already shows.
        row("a category saved first time is kept", "veli", "bildirim/tercih_set", R"({"kategori":"etkinlik","push":false})", prefs,
            "data/tercihler/etkinlik/push", "absent", "false");
        row("someone else's preference is not mine", "kres>veli", "bildirim/tercih_set", R"({"kategori":"mesaj","push":false})",
            prefs, "data/tercihler/mesaj/push", "true", "true");
        const char *staff = "kurum/kurum_personel/kurum_personel.php?action=liste";
        const char *module = "kurum/kurum_personel/kurum_personel_modulu.php";
        row("a member put passive", "kres", module,
            R"({"action":"aktif_pasif","personel_id":2})", staff, "data/liste/[id=2]/aktif", "1", "0");
        // The list answers its rows and a total of active members together. Both must follow the
        // same write: the row above checks the member, and this one the total, from 13 to 12.
        row("the active count follows", "kres", module,
            R"({"action":"aktif_pasif","personel_id":2})", staff, "data/toplam_aktif", "13", "12");
        row("a dismissal makes the member passive", "kres", module,
            R"({"action":"cikar","personel_id":3,"cikis_tipi":"istifa","cikis_nedeni":"Taşınma","cikaran_kisi":"Selin"})", staff,
            "data/liste/[id=3]/aktif", "1", "0");
        // The id sent is not the member's own number: the request names 1, and the member who
        // leaves the staff list is row 9. The confirmation text goes in the body as well.
        row("a permanent deletion removes the member", "kres", module, R"({"action":"kalici_sil","id":1,"onay":"KALICI SİL"})", staff,
            "data/liste/[id=9]/id", "9", "absent");
        const char *onboarding = "kurum/kurum_personel/kurum_personel_modulu.php?action=onboarding_liste";
        // gorev_index counts from zero, so index 2 is the task the path reaches as "[#2]". The
        // next row looks at the neighbour "[#3]" to see that a single task was ticked.
        row("a ticked task stays ticked", "kres", module,
            R"({"action":"onboarding_gorev","id":1,"gorev_index":2})", onboarding, "data/liste/[id=1]/gorevler/[#2]/tamamlandi",
            "false", "true");
        row("a ticked task leaves the others", "kres", module,
            R"({"action":"onboarding_gorev","id":1,"gorev_index":2})", onboarding, "data/liste/[id=1]/gorevler/[#3]/tamamlandi",
            "false", "false");
        // The platform's summary counts the active users of each role, so setting one parent
        // passive lowers the active veli count from 4 to 3 without any record being deleted.
        row("a user set passive leaves the platform's active count", "admin", "admin/users/aktif_pasif", R"({"id":7,"aktif":0})",
            "admin/ozet", "data/kullanici_sayim/veli/aktif", "4", "3");
        row("a refused application leaves the platform's waiting count", "admin", "kres/basvuru/reddet.php",
            R"({"id":1,"red_nedeni":"Eksik belge"})", "admin/ozet", "data/basvuru_beklemede", "8", "7");
        // One position sent by the driver, shared by the next rows: it has to reach the nursery's
        // live map, the parent's page and today's track. Its values differ from the seeded ones,
        // "sabah" against "aksam" and 24 against 18, so the change is visible.
        const char *position = R"({"guzergah_id":1,"lat":40.99,"lng":29.02,"hiz_kmh":18,"hareket":"aksam","durum":"hareket_halinde"})";
        row("the driver's position reaches the live map", "sofor>kres", "servis/canli_konum_set.php", position,
            "servis/canli_tum.php", "data/servisler/[id=1]/hareket", "\"sabah\"", "\"aksam\"");
        row("the driver's position reaches the parent", "sofor>veli", "servis/canli_konum_set.php", position,
            "servis/canli_konum_get.php?cocuk_id=1", "data/konum/hiz_kmh", "24", "18");
        // The route is saved with another vehicle id, and the map must show that vehicle's plate.
        // The plate is therefore looked up from the vehicle when read and not copied from the
        // older state.
        row("a route's new vehicle shows on the live map", "kres", "servis/guzergah_kaydet.php", R"({"id":1,"ad":"Kadıköy - Moda","arac_id":2})",
            "servis/canli_tum.php", "data/servisler/[id=1]/plaka", "\"34 PBK 012\"", "\"34 MDA 318\"");
        const char *children = "servis/cocuk_list.php?guzergah_id=1";
        // Rows of the driver's list have ids of their own: child 4 is changed, and its entry is
        // the one with id 3. The class name in it has to follow the child's new class.
        row("a child moved to another class is so on the driver's list", "kres>sofor", "cocuklar/update", R"({"id":4,"sinif_id":1})",
            children, "data/cocuklar/[id=3]/sinif_ad", "\"Kelebekler\"", "\"Papatyalar\"");
        // User 8 is the parent of the child in row 3. The telephone is changed on the parent's
        // account, and the driver's list must show the new number.
        row("a parent's new telephone reaches the driver's list", "kres>sofor", "kres/veliler/update", R"({"id":8,"phone":"5550000099"})",
            children, "data/cocuklar/[id=3]/veli_tel", "\"5550000014\"", "\"5550000099\"");
        // On a freshly started server today's track holds no points, so position 0 reads "absent"
        // until the driver sends the first one.
        row("the driver's position joins today's track", "sofor>kres", "servis/canli_konum_set.php", position,
            "servis/konum_gecmisi.php?guzergah_id=1", "data/iz/[#0]/guzergah_id", "absent", "1");
        // Completing the request does not remove the child's record: it can still be read
        // afterwards, with "aktif" turned from 1 to 0. The next row checks that the request shows
        // the same state.
        row("a completed data deletion makes the child passive", "kres", "kres/kvkk_islem", R"({"talep_id":1,"islem":"tamamla"})",
            "kres/cocuk/ozet?cocuk_id=6", "data/cocuk/aktif", "1", "0");
        row("a completed data deletion shows on its request", "kres", "kres/kvkk_islem", R"({"talep_id":1,"islem":"tamamla"})",
            "kres/kvkk_list", "data/talepler/[id=1]/cocuk_aktif", "1", "0");
        // The options are sent as plain strings and come back as objects. The second, "Kurabiye",
        // must have the text under "metin", the id 2, as ids count from 1, and a vote count of its
        // own.
        const char *poll = R"({"baslik":"Yılbaşı","secenekler":["Pasta","Kurabiye"],"coklu_secim":0,"serbest_yorum_aktif":0,"aktif":1})";
        row("a new poll's options are objects", "kres>veli", "anket/kaydet", poll, "anket/list",
            "data/anketler/[id=2]/secenekler/[#1]/metin", "absent", "\"Kurabiye\"");
        row("a new poll's options are numbered", "kres>veli", "anket/kaydet", poll, "anket/list",
            "data/anketler/[id=2]/secenekler/[#1]/id", "absent", "2");
        row("a new poll's options start with no votes", "kres>veli", "anket/kaydet", poll, "anket/list",
            "data/anketler/[id=2]/secenekler/[#0]/oy_sayisi", "absent", "0");
        // One vote may choose several options. Option ids start at 1 while path positions start at
        // 0, so ids 2 and 3 are the entries "[#1]" and "[#2]", and "[#0]" is the option left out.
        const char *vote = R"({"anket_id":1,"secenek_ids":[2,3]})";
        row("a vote counts on its option", "veli", "anket/oy_ver", vote, "anket/list", "data/anketler/[id=1]/secenekler/[#1]/oy_sayisi",
            "0", "1");
        row("a vote leaves the options not chosen", "veli", "anket/oy_ver", vote, "anket/list",
            "data/anketler/[id=1]/secenekler/[#0]/oy_sayisi", "1", "1");
        // Counts people and not ticks: the vote chooses two options, yet the number of voters
        // rises by one, from 1 to 2.
        row("a vote counts its voter", "veli", "anket/oy_ver", vote, "anket/list", "data/anketler/[id=1]/oy_veren_sayisi", "1", "2");
        // The voter gets the list of chosen ids, and a user who has not voted gets null. The next
        // row reads the same poll as the teacher, for whom it has to stay null.
        row("a voter reads back the own choices", "veli", "anket/oy_ver", vote, "anket/list", "data/anketler/[id=1]/kullanici_oylari",
            "null", "[2,3]");
        row("a vote is not another user's", "veli>ogretmen", "anket/oy_ver", vote, "anket/list", "data/anketler/[id=1]/kullanici_oylari",
            "null", "null");
        // Saving with an id changes the record in place. The body holds no creation time, so the
        // stored one must remain and not be set to the time of this save.
        row("a candidate changed keeps the day it came", "kres", "kres/aday/kaydet",
            R"({"id":1,"veli_ad":"Canan Yılmaz","telefon":"5550000031","durum":"kayit"})", "kres/aday/list.php",
            "data/kayitlar/[id=1]/created_at", "\"2026-12-01 10:00:00\"", "\"2026-12-01 10:00:00\"");
        row("another class's activity does not reach a child", "kres>veli", "aktiviteler/kaydet",
            R"({"ad":"Tiyatro","tarih":"2027-02-03","sinif_id":1})", "aktiviteler/list?cocuk_id=2", "data/aktiviteler/[id=103]/ad",
            "absent", "absent");
    }

    void writesShowOnTheNextRead()
    {
        QFETCH(QString, writer);
        QFETCH(QString, write);
        QFETCH(QByteArray, body);
        QFETCH(QString, reader);
        QFETCH(QString, read);
        QFETCH(QString, path);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);

        // The state before the write is checked first. Without it, a row would also pass when the
        // expected value had been in the seed all along.
        QCOMPARE(valueAt(m_server->get(read, token(reader)).body, path), before);
        const auto written = postJson(writer, write, body);
        // The write must report success even in the rows where nothing is meant to change for the
        // reader; otherwise a refused write would look like the right separation of users.
        QVERIFY2(written.success(), written.raw.constData());
        QCOMPARE(valueAt(m_server->get(read, token(reader)).body, path), after);
        // Signed in again, the reader still reads it: what was saved is the records', not the session's.
        m_tokens.remove(reader);
        QCOMPARE(valueAt(m_server->get(read, token(reader)).body, path), after);
    }

    // Search folds case the Turkish way: dotted and dotless i are two letters.
    // A figure worked out from the records moves by `delta` when a page writes one (dates in the
    // bodies and queries are today's, as the figures count back from today); the second
    // nursery's writes leave the first's figures.
    void figuresFollowTheRecords_data()
    {
        // The table gives a change instead of a before and an after, so the rows hold whatever the
        // seed's own figures are on the day of the run. A delta of 0 says that the write must
        // leave the figure alone.
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("path");
        QTest::addColumn<double>("delta");
        const auto row = [](const char *name, const char *role, const char *write, const char *body, const char *read, const char *path,
                            double delta) {
            const QStringList roles = QString::fromLatin1(role).split(QLatin1Char('>'));
            QTest::newRow(name) << roles.first() << QString::fromLatin1(write) << QByteArray(body) << roles.last()
                                << QString::fromLatin1(read) << QString::fromLatin1(path) << delta;
        };
        const char *ozet = "kres/istatistik/ozet.php";
        // "{bugun}" is today, "{sonra}" a day 30 days ahead and "{dogum}" today three years ago.
        // The test fills them in when it runs, since fixed dates would fall out of the periods the
        // figures cover.
        const char *meeting = R"({"cocuk_id":1,"konu":"Tanışma","tarih":"{bugun}","saat":"10:00"})";
        row("a meeting asked for waits on the dashboard", "kres", "kres/gorusmeler/create", meeting, ozet, "data/bekleyen_gorusme", 1);
        // Child 900 belongs to the second nursery, whose management makes the request. The meeting
        // is accepted there and must not appear among those waiting in the first nursery.
        row("another nursery's meeting is not on the dashboard", "kres2>kres", "kres/gorusmeler/create",
            R"({"cocuk_id":900,"konu":"Tanışma","tarih":"{bugun}"})", ozet, "data/bekleyen_gorusme", 0);
        row("an announcement counts in the last 30 days", "kres", "duyuru/kaydet", R"({"baslik":"Gezi","icerik":"Yarın gezi var"})", ozet,
            "data/son_30_gun_duyuru", 1);
        // The birth date is exactly three years before today, so the birthday falls on the day of
        // the run. "data/bu_hafta_dogum_gunleri" is a list, and its length is what grows by one.
        row("a child born this week is on the birthday list", "kres", "cocuklar/create",
            R"({"ad":"Su","soyad":"Er","sinif_id":1,"dogum_tarihi":"{dogum}"})", ozet, "data/bu_hafta_dogum_gunleri", 1);
        const char *uyum = "kres/istatistik/uyumluluk.php";
        row("a new child counts in its class's ratio", "kres", "cocuklar/create", R"({"ad":"Su","soyad":"Er","sinif_id":1})", uyum,
            "data/meb_oran/siniflar/[#0]/cocuk_sayisi", 1);
        // The body gives no birth date, only the class, and still the age group at position 2 has
        // to grow by one.
        row("a new child counts in its age group", "kres", "cocuklar/create", R"({"ad":"Su","soyad":"Er","sinif_id":1})", uyum,
            "data/meb_oran/yas_gruplari/[#2]/cocuk_sayisi", 1);
        // The same child as above but without a class: it goes into the count of children in no
        // class, where the class ratios cannot show it.
        row("a child in no class is counted as such", "kres", "cocuklar/create", R"({"ad":"Su","soyad":"Er"})", uyum,
            "data/meb_oran/ozet/sinifsiz_cocuk", 1);
        const char *module = "kurum/kurum_personel/kurum_personel_modulu.php";
        const char *analitik = "kurum/kurum_personel/kurum_personel_modulu.php?action=analitik&kurum_id=1";
        const char *passive = R"({"action":"aktif_pasif","personel_id":2,"kurum_id":1})";
        // The same write is read three ways: one less active, one more passive, and one less in
        // the first department listed. Together they show that the member moved between the
        // figures and was not lost.
        row("a member put passive leaves the active staff", "kres", module, passive, analitik, "data/aktif", -1);
        row("a member put passive joins the passive staff", "kres", module, passive, analitik, "data/pasif", 1);
        row("a member put passive leaves the department", "kres", module, passive,
            "kurum/kurum_personel/kurum_personel_modulu.php?action=kadro_durumu&kurum_id=1", "data/departman_dagilim/[#0]/adet", -1);
        // The dismissal is dated today and its waiting time also ends today. It is sent with the
        // state "bekliyor" and must already count in the total of the dismissal figures.
        row("a dismissal waits in the dismissal figures", "kres", module,
            R"({"action":"cikar","kurum_id":1,"personel_id":3,"cikis_tipi":"istifa","cikis_tarihi":"{bugun}","bekleme_bitis":"{bugun}","durum":"bekliyor"})",
            "kurum/kurum_personel/kurum_personel_modulu.php?action=cikarma_istatistik&kurum_id=1", "data/toplam", 1);
        // The seed has no mark that this one overwrites, as a day, child and direction have one
        // row between them; so the day's first mark for child 2 adds one to the report.
        row("a bus mark counts in the report", "sofor>kres", "servis/log_kaydet.php",
            R"({"guzergah_id":1,"cocuk_id":2,"yon":"sabah","durum":"alindi"})", "servis/rapor.php", "data/ozet/alindi", 1);
        row("a bus mark counts on its route", "sofor>kres", "servis/log_kaydet.php",
            R"({"guzergah_id":1,"cocuk_id":2,"yon":"sabah","durum":"gelmedi"})", "servis/rapor.php", "data/guzergahlar/[#0]/gelmedi", 1);
        // The address of the read holds the placeholder as well. The report is asked for a span of
        // one day, today, and both ends count, so the mark saved for today has to be in it.
        row("today's roll-call counts in the absence report", "ogretmen>kres", "yoklama/toplu_kaydet",
            R"({"sinif_id":1,"tarih":"{bugun}","kayitlar":[{"cocuk_id":1,"durum":"yok"}]})",
            "kres/devamsizlik/rapor?kres_id=1&baslangic={bugun}&bitis={bugun}", "data/genel/yok", 1);
        // The decision of the parent moves the activity's counts as the nursery sees them: a
        // refusal adds one to "red". The next row approves instead and takes one from those
        // waiting.
        row("a parent's decision counts for its activity", "veli>kres", "aktiviteler/karar_ver",
            R"({"aktivite_id":1,"cocuk_id":1,"durum":"reddedildi"})", "aktiviteler/istatistik?aktivite_id=1", "data/istatistikler/[#0]/red", 1);
        row("a parent's decision leaves the waiting ones", "veli>kres", "aktiviteler/karar_ver",
            R"({"aktivite_id":1,"cocuk_id":1,"durum":"onaylandi"})", "aktiviteler/istatistik?aktivite_id=1", "data/istatistikler/[#0]/bekleme", -1);
        const char *aday = "kres/aday/huni.php";
        row("a new candidate counts in the funnel", "kres", "kres/aday/kaydet", R"({"veli_ad":"Berk Ay","telefon":"5550000077","durum":"yeni"})",
            aday, "data/durumlar/yeni", 1);
        row("a new candidate is this month's", "kres", "kres/aday/kaydet", R"({"veli_ad":"Berk Ay","telefon":"5550000077"})", aday,
            "data/bu_ay_yeni", 1);
        // Candidate 1 is already in the seed and is moved to the state "kayit" by this save. The
        // enrolment counts in the current month, although another row shows that the day the
        // candidate came stays as it was.
        const char *enrolled = R"({"id":1,"veli_ad":"Canan Yılmaz","telefon":"5550000031","durum":"kayit"})";
        row("a candidate enrolled counts this month", "kres", "kres/aday/kaydet", enrolled, aday, "data/bu_ay_kayit", 1);
        // A contract that ends on the very day of the run still counts as ending soon. Its total
        // of 1000 is what the next row expects to be added to the sum of active contracts.
        row("a contract ending soon is counted", "kres", "kres/kres_finans/kres_finans.php",
            R"({"action":"sozlesme_ekle","kres_id":1,"tip":"veli","cocuk_id":2,"baslik":"Sözleşme","toplam_ucret":1000.0,"bitis":"{bugun}"})",
            "kres/kres_finans/kres_finans.php?action=sozlesme_istatistik&kres_id=1", "data/yaklasan_bitis", 1);
        row("a contract adds to the active total", "kres", "kres/kres_finans/kres_finans.php",
            R"({"action":"sozlesme_ekle","kres_id":1,"tip":"veli","cocuk_id":2,"baslik":"Sözleşme","toplam_ucret":1000.0,"bitis":"{bugun}"})",
            "kres/kres_finans/kres_finans.php?action=sozlesme_istatistik&kres_id=1", "data/toplam_tutar", 1000);
        // The participants and those yet to vote are two sides of one number: the same vote adds
        // one here and takes one away in the next row.
        row("a vote joins the poll's participants", "veli>kres", "anket/oy_ver", R"({"anket_id":1,"secenek_ids":[2]})",
            "anket/katilim?anket_id=1", "data/katilanlar", 1);
        row("a voter leaves those yet to vote", "veli>kres", "anket/oy_ver", R"({"anket_id":1,"secenek_ids":[2]})",
            "anket/katilim?anket_id=1", "data/katilmayanlar", -1);
        // One session of 120 seconds and one visit to a screen, both dated today. The screen's
        // name does not occur elsewhere in this test, so that the list of screens can gain a row
        // by it.
        const char *usage = R"({"oturumlar":[{"platform":"windows","baslangic":"{bugun} 09:00:00","bitis":"{bugun} 09:02:00","sure_sn":120}],)"
                            R"("ekranlar":[{"ekran":"/veli/yeni-ekran","sure_sn":120,"zaman":"{bugun} 09:00:00"}]})";
        row("a recorded session counts in the usage", "veli>kres", "istatistik/kaydet.php", usage,
            "istatistik/ozet.php?period=gunluk&rol=hepsi", "data/ozet/oturum_sayisi", 1);
        row("a recorded session counts for its role", "veli>kres", "istatistik/kaydet.php", usage,
            "istatistik/ozet.php?period=haftalik&rol=veli", "data/rol_kirilim/veli/oturum", 1);
        // The session was recorded by a parent, so the figures filtered to teachers must not move.
        // The rows before it count the same session under all roles and under the parent's.
        row("a recorded session is not another role's", "veli>kres", "istatistik/kaydet.php", usage,
            "istatistik/ozet.php?period=gunluk&rol=ogretmen", "data/ozet/oturum_sayisi", 0);
        // Position 29 is the thirtieth point of the daily series, which must be today's. If the
        // series were shorter or ran the other way, the session would turn up elsewhere and the
        // change here would be 0.
        row("a recorded session counts on today's point", "veli>kres", "istatistik/kaydet.php", usage,
            "istatistik/ozet.php?period=gunluk&rol=hepsi", "data/seri/[#29]/oturum", 1);
        row("a recorded screen is listed", "veli>kres", "istatistik/kaydet.php", usage, "istatistik/ekranlar.php?gun=30&rol=veli",
            "data/ekranlar", 1);
        row("another nursery's session is not in the usage", "veli2>kres", "istatistik/kaydet.php", usage,
            "istatistik/ozet.php?period=gunluk&rol=hepsi", "data/ozet/oturum_sayisi", 0);
        const char *org = "kurum/kurum_personel/kurum_personel_modulu.php?action=organizasyon_agaci&kurum_id=1";
        // Each "astlar" step goes one level down the chart. Member 4 gets member 2 as manager, and
        // the list of people under the first member of the second level grows by one.
        row("a member given a manager moves under them", "kres", "kurum/kurum_personel/kurum_personel.php",
            R"({"action":"guncelle","kurum_id":1,"id":4,"yonetici_personel_id":2})", org, "data/liste/[#0]/astlar/[#0]/astlar", 1);
        // A passive member is left out of the chart, here one at a lower level than in the row
        // above. It is the length of the list that falls, as the path ends at an array.
        row("a member put passive leaves the chart", "kres", module, R"({"action":"aktif_pasif","personel_id":8,"kurum_id":1})", org,
            "data/liste/[#0]/astlar/[#0]/astlar/[#0]/astlar", -1);
        const char *alanlar = "kres/portfolyo/gelisim?kres_id=1&cocuk_id=1";
        // The areas' scores come from the newest report, so a report dated today takes over from
        // the seeded one. The first area rises by 40 with a "dil" of 5.
        row("a newer development report gives the areas' scores", "ogretmen>kres", "gelisim/kaydet",
            R"({"cocuk_id":1,"tarih":"{bugun}","baslik":"Rapor","dil":5,"sosyal":4,"motor":4,"bilissel":3,"ozbakim":4})", alanlar,
            "data/alanlar/[#0]/puan", 40);
        // Child 3 has no scores before, so the list is empty and its length goes from 0 to 5. All
        // five areas appear although the report names one.
        row("a child's first development report gives its areas", "kres", "gelisim/kaydet",
            R"({"cocuk_id":3,"tarih":"{bugun}","baslik":"Rapor","dil":4})", "kres/portfolyo/gelisim?kres_id=1&cocuk_id=3", "data/alanlar", 5);
        row("another nursery's report leaves the areas", "kres2>kres", "gelisim/kaydet",
            R"({"cocuk_id":900,"tarih":"{bugun}","baslik":"Rapor","dil":1})", alanlar, "data/alanlar/[#0]/puan", 0);
        const char *plan = "kres/kres_finans/kres_odeme.php";
        // A monthly plan with a "sure" of 3 makes three instalments. The management writes the
        // plan and the parent reads them in the list of child 1's payments.
        row("a payment plan adds its instalments", "kres>veli", plan,
            R"({"action":"plan_olustur","kres_id":1,"plan_adi":"2027 Aidat","tutar":5000.0,"periyot":"aylik","baslangic_tarihi":"{bugun}","sure":3,"burs_uygula":true,"cocuk_id":1})",
            "odemeler/list?cocuk_id=1", "data/odemeler", 3);
        // This plan gives an end date in place of a length. Monthly from 2027-01-01 to 2027-06-30
        // makes January to June, which is six instalments.
        row("a contract's plan runs to its end", "kres>veli", plan,
            R"({"action":"plan_olustur","kres_id":1,"sozlesme_id":2,"cocuk_id":1,"aylik_ucret":7000.0,"plan_adi":"Aidat","periyot":"aylik","baslangic":"2027-01-01","bitis":"2027-06-30","burs_uygula":true})",
            "odemeler/list?cocuk_id=1", "data/odemeler", 6);
        // Without a child the plan goes to the whole nursery; the list read here is child 1's, so
        // one instalment is expected. The period "tek_seferlik" means once, and the "sure" of 12
        // must not multiply it.
        row("a plan for all covers every active child", "kres>veli", plan,
            R"({"action":"plan_olustur","kres_id":1,"plan_adi":"Kayıt","tutar":900.0,"periyot":"tek_seferlik","baslangic_tarihi":"{bugun}","sure":12,"burs_uygula":false})",
            "odemeler/list?cocuk_id=1", "data/odemeler", 1);
        // Child 5's scholarship covers it all: its instalment owes nothing.
        row("a plan's fully covered instalment is paid", "kres", plan,
            R"({"action":"plan_olustur","kres_id":1,"plan_adi":"Kayıt","tutar":900.0,"periyot":"aylik","baslangic_tarihi":"{bugun}","sure":1,"cocuk_id":5})",
            "odemeler/list?cocuk_id=5", "data/ozet/odenmedi", 0);
        // The second nursery's plan names no child either. "All" has to mean its own children, so
        // the first nursery's whole list of payments stays the same length.
        row("another nursery's plan adds none of these", "kres2>kres", plan,
            R"({"action":"plan_olustur","kres_id":2,"plan_adi":"Aidat","tutar":900.0,"periyot":"aylik","sure":2})", "odemeler/list",
            "data/odemeler", 0);
        const char *kart = "cocuklar/veli_ozet";
        // The card's unpaid sum falls by the 1000 paid, not by the fee's full 6750.
        row("a payment taken lowers the parent's card", "kres>veli", "odemeler/kaydet",
            R"({"id":2,"cocuk_id":1,"kres_id":1,"donem":"2026-12","vade_tarihi":"2026-12-05","tutar":6750.0,"tur":"aidat","odenen":1000.0,"odeme_tarihi":"{bugun}","aciklama":"Ödeme yöntemi: nakit"})",
            kart, "data/ozet/[#0]/odenmemis_tutar", -1000);
        // Two monthly instalments of 1000 give 2000 more to pay. The scholarship is switched off
        // in the body; otherwise a reduction could make the sum smaller.
        row("a plan's dues join the parent's card", "kres>veli", plan,
            R"({"action":"plan_olustur","kres_id":1,"plan_adi":"Kayıt","tutar":1000.0,"periyot":"aylik","baslangic_tarihi":"{bugun}","sure":2,"burs_uygula":false,"cocuk_id":1})",
            kart, "data/ozet/[#0]/odenmemis_tutar", 2000);
        row("another family's dues are not on the card", "kres>veli", "odemeler/kaydet",
            R"({"cocuk_id":3,"kres_id":1,"donem":"2026-12","vade_tarihi":"{bugun}","tutar":100.0,"tur":"aidat","odenen":0})", kart,
            "data/ozet/[#0]/odenmemis_tutar", 0);
        // The teacher's record waits for the parent to acknowledge it and adds one to the card.
        // The next row takes the other way: the parent acknowledges incident 100 and one fewer is
        // waiting.
        row("an incident recorded waits on the card", "ogretmen>veli", "olay/kaydet",
            R"({"cocuk_id":1,"baslik":"Düştü","tarih":"{bugun}","saat":"10:00","tip":"kaza","siddet":"dusuk"})", kart, "data/ozet/[#0]/bekleyen_olay", 1);
        row("an incident acknowledged leaves the card", "veli", "olay/onayla", R"({"id":100})", kart, "data/ozet/[#0]/bekleyen_olay", -1);
        // The leading "POST " tells the test to read the figure by posting, as the counts exist
        // only in the answer of sending reminders. The figure is therefore asked for several
        // times, and each sending has to answer the same count as long as no record changes.
        const char *reminder = "POST odemeler/hatirlat_toplu";
        const char *due = R"({"cocuk_id":3,"kres_id":1,"donem":"2026-12","vade_tarihi":"{bugun}","tutar":100.0,"tur":"aidat","odenen":0})";
        row("a due instalment is reminded", "kres", "odemeler/kaydet", due, reminder, "data/odeme", 1);
        // Paid in full, 100 of 100, so nothing is owed. The due date is today as in the row above,
        // which leaves the payment as the one thing that keeps the reminder away.
        row("a paid instalment is not reminded", "kres", "odemeler/kaydet",
            R"({"cocuk_id":3,"kres_id":1,"donem":"2026-12","vade_tarihi":"{bugun}","tutar":100.0,"tur":"aidat","odenen":100.0})", reminder,
            "data/odeme", 0);
        // Due in 30 days and unpaid. A reminder is not yet due, which together with the two rows
        // above marks both conditions: something still owed, and a due date close enough.
        row("an instalment due next month is not reminded yet", "kres", "odemeler/kaydet",
            R"({"cocuk_id":3,"kres_id":1,"donem":"2027-01","vade_tarihi":"{sonra}","tutar":100.0,"tur":"aidat","odenen":0})", reminder,
            "data/odeme", 0);
        row("another nursery's due instalment is not reminded", "kres2>kres", "odemeler/kaydet",
            R"({"cocuk_id":900,"donem":"2026-12","vade_tarihi":"{bugun}","tutar":100.0,"tur":"aidat","odenen":0})", reminder, "data/odeme", 0);
        // The second nursery has one due instalment.
        const char *texts = R"({"aktif":1,"gun_once":3,"push_acik":1,"sms_acik":1})";
        // Two settings must meet: there is one instalment to remind of, and text messages are
        // switched on. Before the write the text count is 0 and afterwards 1.
        row("reminders go by text once texts are on", "kres2", "odemeler/hatirlatma_ayar", texts, reminder, "data/sms", 1);
        row("another nursery's texts setting is not this one's", "kres2>kres", "odemeler/hatirlatma_ayar", texts, reminder, "data/sms", 0);
        // The instalment is named in the address, since the test sends an empty JSON object as the
        // body of such reads.
        const char *single = "POST odemeler/hatirlat?odeme_id=101";
        row("one reminder goes by text once texts are on", "kres", "odemeler/hatirlatma_ayar", texts, single, "data/sms", 1);
        // Notifications go out unless the nursery switched them off, so the count is 1 before the
        // setting is saved and 0 after it, a change of -1.
        row("one reminder goes by notification unless switched off", "kres", "odemeler/hatirlatma_ayar",
            R"({"aktif":1,"gun_once":3,"push_acik":0,"sms_acik":0})", single, "data/bildirim", -1);
        // The number of children on a route is checked on the route list here and on the live map
        // next, so both views have to work from the same records. Taking child 1 off the route
        // lowers it again in the third row.
        row("a child put on a route counts on the route", "kres", "servis/cocuk_ekle.php", R"({"guzergah_id":1,"cocuk_id":3})",
            "servis/guzergah_list.php", "data/guzergahlar/[id=1]/cocuk_sayisi", 1);
        row("a child put on a route counts on the live map", "kres", "servis/cocuk_ekle.php", R"({"guzergah_id":1,"cocuk_id":3})",
            "servis/canli_tum.php", "data/servisler/[id=1]/cocuk_sayisi", 1);
        row("a child taken off a route leaves its count", "kres", "servis/cocuk_cikar.php", R"({"guzergah_id":1,"cocuk_id":1})",
            "servis/guzergah_list.php", "data/guzergahlar/[id=1]/cocuk_sayisi", -1);
        const char *busChildren = "servis/cocuk_list.php?guzergah_id=1";
        // A notice dated today turns the child's flag from 0 to 1 on the driver's list. With a
        // date 30 days ahead, in the next row, the same list must not change.
        row("a parent's notice for today excuses the child on the driver's list", "veli>sofor", "servis/izin_ekle.php",
            R"({"cocuk_id":2,"tarih":"{bugun}","yon":"sabah","sebep":"Dişçi"})", busChildren, "data/cocuklar/[id=2]/bugun_izinli", 1);
        row("a notice for another day does not", "veli>sofor", "servis/izin_ekle.php", R"({"cocuk_id":2,"tarih":"{sonra}","yon":"sabah"})",
            busChildren, "data/cocuklar/[id=2]/bugun_izinli", 0);
        const char *kullanicilar = "kres/kullanici/ozet";
        row("a meeting today counts on the accounts' summary", "kres", "kres/gorusmeler/create", meeting, kullanicilar, "data/bugun_gorusme", 1);
        row("a meeting of another day is not today's", "kres", "kres/gorusmeler/create",
            R"({"cocuk_id":1,"konu":"Tanışma","tarih":"{sonra}","saat":"10:00"})", kullanicilar, "data/bugun_gorusme", 0);
        // "hasta" counts as absent today. Two rows further the mark "gec" does not, as a child who
        // came late is there.
        row("a child off sick today is absent on the accounts' summary", "ogretmen>kres", "yoklama/toplu_kaydet",
            R"({"sinif_id":1,"tarih":"{bugun}","kayitlar":[{"cocuk_id":1,"durum":"hasta"}]})", kullanicilar, "data/bugun_devamsiz", 1);
        row("a child come late today is not absent", "ogretmen>kres", "yoklama/toplu_kaydet",
            R"({"sinif_id":1,"tarih":"{bugun}","kayitlar":[{"cocuk_id":1,"durum":"gec"}]})", kullanicilar, "data/bugun_devamsiz", 0);
        row("a new child fills the nursery's places", "kres", "cocuklar/create", R"({"ad":"Su","soyad":"Er","sinif_id":1})", kullanicilar,
            "data/doluluk_yuzde", 2);
        const char *platform = "admin/ozet";
        const char *duyuru = R"({"baslik":"Gezi","icerik":"Yarın gezi var"})";
        // The write is done in the second nursery and still counts, because the platform's figures
        // cover all nurseries. The next row writes in the first one and looks at the last day
        // instead of the month.
        row("a write counts in the platform's month", "kres2>admin", "duyuru/kaydet", duyuru, platform, "data/aktivite/toplam_30g", 1);
        row("a write counts in the platform's last day", "kres>admin", "duyuru/kaydet", duyuru, platform, "data/aktivite/son_24s", 1);
        row("a message counts in the platform's week", "veli>admin", "ortak/mesajlasma.php",
            R"({"action":"send_message","rol":"veli","kullanici_id":4,"sohbet_id":1,"mesaj_tipi":"metin","icerik":"Teşekkürler"})", platform,
            "data/mesaj_7g", 1);
    }

    void figuresFollowTheRecords()
    {
        QFETCH(QString, writer);
        QFETCH(QString, write);
        QFETCH(QByteArray, body);
        QFETCH(QString, reader);
        QFETCH(QString, read);
        QFETCH(QString, path);
        QFETCH(double, delta);
        // Taken once, so that the placeholders in the body and in the address of one row stand for
        // the same day even when the clock passes midnight.
        const QDate today = QDate::currentDate();
        // Takes the text by value, because QString::replace changes the string it is called on.
        // Each call gives back the same string, which lets the three replacements be chained.
        const auto dated = [&](QString text) {
            return text.replace(QStringLiteral("{bugun}"), today.toString(Qt::ISODate))
                .replace(QStringLiteral("{sonra}"), today.addDays(30).toString(Qt::ISODate))
                .replace(QStringLiteral("{dogum}"), today.addYears(-3).toString(Qt::ISODate));
        };
        // A list counts its rows; anything else is read as a number. A figure that a write
        // answers (a reminder's counts) is read by "POST <path>" with an empty body.
        const auto answer = [&] {
            // "POST " has five characters, so mid(5) leaves the address. Everything else is read
            // by GET, with its placeholders filled in first.
            if (read.startsWith(QLatin1String("POST ")))
                return postJson(reader, read.mid(5), "{}").body;
            return m_server->get(dated(read), token(reader)).body;
        };
        // Turns an answer into one number: a list gives its length, a number its value. Anything
        // else gives no figure, and "absent" is first mapped to null because it is not valid JSON.
        const auto figure = [&]() -> std::optional<double> {
            const QByteArray text = valueAt(answer(), path);
            const json::value v = json::parse(text == "absent" ? std::string_view("null") : std::string_view(text.constData(), size_t(text.size())));
            if (v.is_array())
                return double(v.get_array().size());
            if (v.is_number())
                return v.to_number<double>();
            return std::nullopt;
        };
        const std::optional<double> before = figure();
        // An unreadable figure stops the row here. If it were taken as 0, a misspelt path would
        // satisfy the rows that expect no change.
        QVERIFY2(before, qPrintable(path + QLatin1String(" is no figure")));
        const auto written = postJson(writer, write, dated(QString::fromUtf8(body)).toUtf8());
        QVERIFY2(written.success(), written.raw.constData());
        const std::optional<double> after = figure();
        QVERIFY(after);
        QCOMPARE(*after - *before, delta);
        m_tokens.remove(reader);
        // Read once more in a new session. If the figure is gone, the NaN compares unequal to any
        // number and the row fails instead of passing by chance.
        QCOMPARE(figure().value_or(qQNaN()), *after);
    }

    void searchFoldsTurkishCase_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        // The ids are compared as JSON text, so the number 7 is written "7". Both spellings of
        // this name must find the same user, whichever side is in capitals.
        QTest::newRow("ş finds Ş") << QStringLiteral("şahin") << QStringList{QStringLiteral("7")};
        QTest::newRow("capitals find small letters") << QStringLiteral("ŞAHİN") << QStringList{QStringLiteral("7")};
        QTest::newRow("ç finds Ç") << QStringLiteral("çelik") << QStringList{QStringLiteral("5")};
        QTest::newRow("Ç finds ç") << QStringLiteral("KOÇ") << QStringList{QStringLiteral("8")};
        QTest::newRow("I is dotless ı") << QStringLiteral("YILDIRIM") << QStringList{QStringLiteral("2")};
        QTest::newRow("dotted i is not ı") << QStringLiteral("yildirim") << QStringList{};
    }
    void searchFoldsTurkishCase()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        // The search word goes into the address as percent-encoded UTF-8. The encoded text is
        // plain ASCII, so reading it as Latin-1 loses nothing.
        const QString read = QStringLiteral("admin/users/list?arama=") + QString::fromLatin1(QUrl::toPercentEncoding(query));
        QCOMPARE(column(m_server->get(read, token(QStringLiteral("admin"))).body, QStringLiteral("data/items"), "id"), ids);
    }

    // A hand-over permission is valid today when its dates cover today, whenever it was made.
    void validTodayFollowsTheDates_data()
    {
        QTest::addColumn<int>("from");   // days from today
        QTest::addColumn<int>("to");
        QTest::addColumn<QByteArray>("valid");
        // Both ends belong to the period: a permission from today to today is valid. The two last
        // rows miss today by one day on either side.
        QTest::newRow("today only") << 0 << 0 << QByteArray("1");
        QTest::newRow("from yesterday to tomorrow") << -1 << 1 << QByteArray("1");
        QTest::newRow("ended yesterday") << -3 << -1 << QByteArray("0");
        QTest::newRow("starts tomorrow") << 1 << 2 << QByteArray("0");
    }
    void validTodayFollowsTheDates()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QByteArray, valid);
        const QDate today = QDate::currentDate();
        // The dates are worked out when the test runs and put in ISO form. The permission itself
        // is made today in all four rows, so its own date cannot explain the different results.
        const json::object body{{"cocuk_id", 1},
                                {"ad_soyad", "Nil Ak"},
                                {"yakinlik", "Teyze"},
                                {"baslangic", today.addDays(from).toString(Qt::ISODate).toStdString()},
                                {"bitis", today.addDays(to).toString(Qt::ISODate).toStdString()}};
        const auto made = postJson(QStringLiteral("veli"), QStringLiteral("cocuklar/teslim_izin/olustur"),
                                   QByteArray::fromStdString(json::serialize(body)));
        QVERIFY2(made.success(), made.raw.constData());
        // The id comes back as JSON text, and for a number that is just its digits, so it can be
        // placed straight into the "[id=N]" step of the next path.
        const QString id = QString::fromUtf8(valueAt(made.body, QStringLiteral("data/id")));
        const auto list = m_server->get(QStringLiteral("cocuklar/teslim_izin/list?cocuk_id=1"), token(QStringLiteral("veli")));
        QCOMPARE(valueAt(list.body, QStringLiteral("data/izinler/[id=") + id + QStringLiteral("]/bugun_gecerli")), valid);
    }

    // The parent's card of a child shows today's attendance mark, as the class's roll-call last
    // set it.
    void parentCardShowsTodaysMark()
    {
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        // The second round marks the same child on the same day again. The card must then show
        // "yok", which means the later roll-call replaced the earlier one.
        for (const char *durum : {"gec", "yok"}) {
            const auto taken = postJson(QStringLiteral("ogretmen"), QStringLiteral("yoklama/toplu_kaydet"),
                                        QStringLiteral(R"({"sinif_id":1,"tarih":"%1","kayitlar":[{"cocuk_id":1,"durum":"%2"}]})")
                                            .arg(today, QLatin1String(durum)).toUtf8());
            QVERIFY2(taken.success(), taken.raw.constData());
            QCOMPARE(valueAt(m_server->get(QStringLiteral("cocuklar/veli_ozet"), token(QStringLiteral("veli"))).body,
                             QStringLiteral("data/ozet/[#0]/bugun_durum")),
                     QByteArray("\"") + durum + '"');
        }
    }

    // What a user changes of the own account holds at the next sign-in: a new password, and a
    // new e-mail address once the code sent to it came back; a wrong current password, a short
    // one, a wrong code and an address another parent holds change nothing.
    void accountChangesHoldAtTheNextSignIn()
    {
        // Signs in directly and leaves the token cache alone, since it is the address and password
        // that are being tested and not a session.
        const auto signIn = [this](const char *email, const char *password) {
            return m_server->post(QStringLiteral("auth/login"), {{"email", email}, {"password", password}, {"role", "veli"}}).success();
        };
        // Goes through token(), which signs in with the demo password on the first call and keeps
        // the session. The first call comes before the password is changed, and the later ones
        // rely on that session staying open; a new sign-in with the demo password would fail by
        // then.
        const auto post = [this](const char *path, const QByteArray &body) { return postJson(QStringLiteral("veli"), QString::fromLatin1(path), body); };
        QCOMPARE(post("profil/sifre_degistir", R"({"mevcut":"yanlis1","yeni":"Yeni5678"})").status, 400);
        QCOMPARE(post("profil/sifre_degistir", R"({"mevcut":"demo1234","yeni":"kisa"})").status, 400);
        // Neither refused request may have touched the password: one had the wrong current
        // password, the other a new one that is too short.
        QVERIFY(signIn("veli@demo.zivezov", "demo1234"));
        const auto changed = post("profil/sifre_degistir", R"({"mevcut":"demo1234","yeni":"Yeni5678"})");
        QVERIFY2(changed.success(), changed.raw.constData());
        QVERIFY(!signIn("veli@demo.zivezov", "demo1234"));
        QVERIFY(signIn("veli@demo.zivezov", "Yeni5678"));

        // The address is held by another account, and this is refused with 409 before any code is
        // sent. The next request names a free one and goes through.
        QCOMPARE(post("profil/iletisim_kod_gonder", R"({"kanal":"email","yeni_deger":"ayse.sahin@demo.zivezov"})").status, 409);
        QVERIFY(post("profil/iletisim_kod_gonder", R"({"kanal":"email","yeni_deger":"murat.yeni@demo.zivezov"})").success());
        // The outbox line ends in the six-digit code, which the group captures. The bar and the
        // dots are escaped, as they would otherwise mean "or" and "any character".
        const auto code = m_server->waitForOutput(QRegularExpression(QStringLiteral(R"(outbox: .* iletisim_email\|murat\.yeni@demo\.zivezov: (\d{6})$)")));
        QVERIFY(code);
        // Picks a code that cannot be the real one: 000000, or 111111 if 000000 was drawn.
        const QString wrong = *code == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
        QCOMPARE(post("profil/iletisim_dogrula", QStringLiteral(R"({"kanal":"email","kod":"%1"})").arg(wrong).toUtf8()).status, 400);
        // Until the right code comes back the account keeps its former address, so the wrong code
        // must leave this sign-in working.
        QVERIFY(signIn("veli@demo.zivezov", "Yeni5678"));
        const auto confirmed = post("profil/iletisim_dogrula", QStringLiteral(R"({"kanal":"email","kod":"%1"})").arg(*code).toUtf8());
        QVERIFY2(confirmed.success(), confirmed.raw.constData());
        // The address is moved and not added: the former one no longer signs in, and the new one
        // does, with the password changed earlier in this test.
        QVERIFY(!signIn("veli@demo.zivezov", "Yeni5678"));
        QVERIFY(signIn("murat.yeni@demo.zivezov", "Yeni5678"));
    }

    // The management reads and changes only its own nursery's fee rows.
    void paymentsOfTheOwnNursery_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("value");
        // The row of the own nursery is the counterpart of the "absent" rows: it shows that the
        // list and the path are right, so "absent" really means the row was held back.
        QTest::newRow("own row") << "kres" << "data/odemeler/[id=101]/kres_id" << QByteArray("1");
        QTest::newRow("another nursery's row") << "kres" << "data/odemeler/[id=900]/kres_id" << QByteArray("absent");
        QTest::newRow("a parent, another nursery") << "veli" << "data/odemeler/[id=900]/kres_id" << QByteArray("absent");
        QTest::newRow("the platform sees every nursery") << "admin" << "data/odemeler/[id=900]/kres_id" << QByteArray("2");
    }
    void paymentsOfTheOwnNursery()
    {
        QFETCH(QString, role);
        QFETCH(QString, path);
        QFETCH(QByteArray, value);
        QCOMPARE(valueAt(m_server->get(QStringLiteral("odemeler/list"), token(role)).body, path), value);
        // The remaining checks are writes by the nursery's management, which the parent and
        // platform rows have no part in.
        if (role != u"kres") return;
        // Being left out of the list is not enough: naming row 900 directly, to decide its receipt
        // or to send a reminder, has to be refused as well. The same reminder for its own row 101
        // works.
        QVERIFY(!postJson(role, QStringLiteral("odemeler/dekont_durum"), R"({"odeme_id":900,"durum":"onaylandi"})").success());
        QVERIFY(!postJson(role, QStringLiteral("odemeler/hatirlat"), R"({"odeme_id":900})").success());
        const auto own = postJson(role, QStringLiteral("odemeler/hatirlat"), R"({"odeme_id":101})");
        QVERIFY2(own.success(), own.raw.constData());
        QCOMPARE(valueAt(own.body, QStringLiteral("data/bildirim")), QByteArray("1"));
    }

    // Payments taken on a fee add up and settle it; the payment form writes the total it shows.
    void paymentsTakenAddUp()
    {
        // Reads the fee afresh from the list each time, so the checks see what was stored and not
        // what the save answered.
        const auto fee = [this](const char *field) {
            const QByteArray v = valueAt(m_server->get(QStringLiteral("odemeler/list"), token(QStringLiteral("kres"))).body,
                                         QStringLiteral("data/odemeler/[id=4]/") + QLatin1String(field));
            return QString::fromUtf8(v);
        };
        const auto paid = [&] { return json::parse(fee("odenen").toStdString()).to_number<double>(); };
        // Sends the whole fee as the form does, changing just the paid amount and the note. The
        // checks below show what the note decides: with one that begins "Ödeme yöntemi:" the
        // amount is a payment to add, and with any other here it is the new total.
        const auto save = [this](double odenen, const char *aciklama) {
            const json::object body{{"id", 4},           {"cocuk_id", 4},     {"kres_id", 1},         {"donem", "2026-12"},
                                    {"vade_tarihi", "2026-11-30"}, {"tutar", 7500.0}, {"tur", "aidat"}, {"odenen", odenen},
                                    {"aciklama", aciklama}};
            const auto a = postJson(QStringLiteral("kres"), QStringLiteral("odemeler/kaydet"),
                                    QByteArray::fromStdString(json::serialize(body)));
            QVERIFY2(a.success(), a.raw.constData());
        };
        save(3000, "Ödeme yöntemi: nakit");
        QCOMPARE(paid(), 3000.0);
        QCOMPARE(fee("durum"), QStringLiteral("\"kismi\""));
        save(4500, "Ödeme yöntemi: kart");
        // 3000 and then 4500 add up to the full 7500, which turns the state from partly paid to
        // paid.
        QCOMPARE(paid(), 7500.0);
        QCOMPARE(fee("durum"), QStringLiteral("\"odendi\""));
        save(500, "Düzeltme");
        // The note is now a correction, so 500 replaces the 7500 and is not added to it. The state
        // goes back to partly paid, and this note is stored with the fee.
        QCOMPARE(paid(), 500.0);
        QCOMPARE(fee("durum"), QStringLiteral("\"kismi\""));
        QCOMPARE(fee("aciklama"), QStringLiteral("\"Düzeltme\""));
    }

    // A card payment started by the parent is completed on the stand-in's own page, opened
    // without a token: the instalment then reads as paid, and the payment is the parent's only.
    void aCardPaymentCompletesOnItsPage()
    {
        const QString veli = QStringLiteral("veli");
        // Reads instalment 401 as the parent sees it, as JSON text. The same helper is used before
        // the page is opened, after it is shown and after the button is pressed.
        const auto instalment = [&](const char *field) {
            return valueAt(m_server->get(QStringLiteral("odemeler/list?cocuk_id=1"), token(veli)).body,
                           QStringLiteral("data/odemeler/[id=401]/") + QLatin1String(field));
        };
        QCOMPARE(instalment("durum"), QByteArray("\"kismi\""));
        // The second nursery's parent cannot start a payment for this instalment. It reads as not
        // found, the same answer as for an instalment that does not exist.
        QCOMPARE(postJson(QStringLiteral("veli2"), QStringLiteral("odemeler/online/baslat"), R"({"odeme_id": 401})").status, 404);
        const auto started = postJson(veli, QStringLiteral("odemeler/online/baslat"), R"({"odeme_id": 401})");
        QVERIFY2(started.success(), started.raw.constData());
        // The JSON string type is not a std::string, so it is converted before Qt can take it
        // over.
        const QUrl page(QString::fromStdString(std::string(started.data().at("redirect_url").as_string())));
        const QString islem = QString::fromStdString(std::string(started.data().at("islem_id").as_string()));
        QCOMPARE(page.scheme(), QStringLiteral("http"));
        QCOMPARE(page.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(page.port(), int(m_server->port()));
        QCOMPARE(page.path(), QStringLiteral("/odeme/") + islem);
        // The page is opened without a session, so this number in its address is what leads to the
        // payment. It has to be long, at least 32 characters.
        QVERIFY(islem.size() >= 32);
        const QString durum = QStringLiteral("odemeler/online/durum?islem_id=") + islem;
        QCOMPARE(valueAt(m_server->get(durum, token(veli)).body, QStringLiteral("data/odendi")), QByteArray("false"));
        QCOMPARE(m_server->get(durum, token(QStringLiteral("veli2"))).status, 404);

        QNetworkAccessManager network;
        // Opens the page like a browser, without a token. A GET shows the form with its button; a
        // POST with an empty body stands for pressing it. The check macros return from the lambda
        // alone, so a failure is recorded while the outer test goes on.
        const auto open = [&](bool press) {
            QNetworkRequest request(page);
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
            QNetworkReply *reply = press ? network.post(request, QByteArray()) : network.get(request);
            QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
            QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
            QVERIFY(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QLatin1String("text/html")));
            const QString html = QString::fromUtf8(reply->readAll());
            delete reply;
            QVERIFY2(html.contains(press ? QStringLiteral("Ödeme tamamlandı") : QStringLiteral(">Öde</button>")), qPrintable(html));
        };
        // Looking at the page must not pay: the instalment is still partly paid afterwards, and
        // the "odendi" state comes with the POST that follows.
        open(false);
        QCOMPARE(instalment("durum"), QByteArray("\"kismi\""));
        open(true);
        QCOMPARE(valueAt(m_server->get(durum, token(veli)).body, QStringLiteral("data/odendi")), QByteArray("true"));
        QCOMPARE(instalment("durum"), QByteArray("\"odendi\""));
        // Both sides are the JSON text of a number in the same answer, so the amount paid must
        // equal the fee exactly, including what had been paid before.
        QCOMPARE(instalment("odenen"), instalment("tutar"));
        // Pressed again, the page takes nothing more; a paid instalment starts no payment.
        open(true);
        QCOMPARE(instalment("odenen"), instalment("tutar"));
        QCOMPARE(postJson(veli, QStringLiteral("odemeler/online/baslat"), R"({"odeme_id": 401})").status, 409);
        // The payment page lies outside the API, so "/api" is taken off the base address. An
        // unknown payment number gives 404.
        QNetworkReply *unknown = network.get(QNetworkRequest(QUrl(m_server->baseUrl().replace(QStringLiteral("/api"), QString())
                                                                  + QStringLiteral("/odeme/yok"))));
        QTRY_VERIFY_WITH_TIMEOUT(unknown->isFinished(), 30000);
        QCOMPARE(unknown->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        delete unknown;
    }

    // The day-end and attendance figures are counted from the reports and marks saved: a
    // report saved today lowers the class's missing count and raises the nursery's, a mark
    // saved shows in the parent's attendance; a parent asks only about its own child.
    void dayEndAndAttendanceFollowTheRecords()
    {
        const QString bugun = QDate::currentDate().toString(Qt::ISODate);
        const QString eksik = QStringLiteral("gun_sonu/eksik?sinif_id=1&tarih=") + bugun;
        // Gives -1 for a value that is not there. No count or percentage can be negative, so an
        // absent figure cannot be mistaken for a real 0.
        const auto number = [](const StandinProcess::Answer &a, const QString &path) {
            const QByteArray text = valueAt(a.body, QStringLiteral("data/") + path);
            return text == "absent" ? -1.0 : json::parse(text.toStdString()).to_number<double>();
        };
        const QString ogretmen = QStringLiteral("ogretmen");
        const QString kres = QStringLiteral("kres");
        // Class 1 has two children in the seed and no report for today, so two are missing.
        QCOMPARE(number(m_server->get(eksik, token(ogretmen)), QStringLiteral("eksik")), 2.0);
        const auto ozetOnce = m_server->get(QStringLiteral("gun_sonu/kres_ozet"), token(kres));
        QCOMPARE(number(ozetOnce, QStringLiteral("toplam_cocuk")), 6.0);
        // The nursery's number of reports is taken from the answer and not fixed, and the check
        // after saving expects one more. The children add up: of six in all, those without a
        // report are six less the new number.
        const double girilen = number(ozetOnce, QStringLiteral("girilen"));
        const json::object report{{"cocuk_id", 1}, {"tarih", bugun.toStdString()}, {"mood", "mutlu"}};
        const auto saved = postJson(ogretmen, QStringLiteral("gun_sonu/kaydet"), QByteArray::fromStdString(json::serialize(report)));
        QVERIFY2(saved.success(), saved.raw.constData());
        QCOMPARE(number(m_server->get(eksik, token(ogretmen)), QStringLiteral("eksik")), 1.0);
        const auto ozet = m_server->get(QStringLiteral("gun_sonu/kres_ozet"), token(kres));
        QCOMPARE(number(ozet, QStringLiteral("girilen")), girilen + 1);
        QCOMPARE(number(ozet, QStringLiteral("eksik")), 6.0 - (girilen + 1));
        // Another teacher's class is not this teacher's to ask about.
        QCOMPARE(m_server->get(QStringLiteral("gun_sonu/eksik?sinif_id=2&tarih=") + bugun, token(ogretmen)).status, 404);

        // The span runs over the end of the year and includes 2027-01-04, the day marked below.
        // That is what makes the later total rise by one.
        const QString devam = QStringLiteral("yoklama/istatistik?baslangic=2026-12-01&bitis=2027-01-31&cocuk_id=1");
        const auto once = m_server->get(devam, token(QStringLiteral("veli")));
        QCOMPARE(once.status, 200);
        const double toplam = number(once, QStringLiteral("toplam"));
        const double yok = number(once, QStringLiteral("durumlar/yok"));
        QVERIFY(toplam > 0);
        // The five kinds of mark together must give the total, so no mark is left out or counted
        // twice.
        QCOMPARE(number(once, QStringLiteral("durumlar/var")) + number(once, QStringLiteral("durumlar/gec"))
                     + yok + number(once, QStringLiteral("durumlar/izinli")) + number(once, QStringLiteral("durumlar/hasta")),
                 toplam);
        const auto marked = postJson(ogretmen, QStringLiteral("yoklama/toplu_kaydet"),
                                     R"({"sinif_id": 1, "tarih": "2027-01-04", "kayitlar": [{"cocuk_id": 1, "durum": "yok"}]})");
        QVERIFY2(marked.success(), marked.raw.constData());
        const auto sonra = m_server->get(devam, token(QStringLiteral("veli")));
        QCOMPARE(number(sonra, QStringLiteral("toplam")), toplam + 1);
        QCOMPARE(number(sonra, QStringLiteral("durumlar/yok")), yok + 1);
        // A child who came late counts as attending: the share is present plus late, divided by
        // all marks, times 100. The new "yok" raises the divisor alone, so the share goes down.
        QCOMPARE(number(sonra, QStringLiteral("katilim_yuzdesi")),
                 (number(sonra, QStringLiteral("durumlar/var")) + number(sonra, QStringLiteral("durumlar/gec"))) / (toplam + 1) * 100);
        // Days outside the range asked count nothing.
        QCOMPARE(number(m_server->get(QStringLiteral("yoklama/istatistik?baslangic=2020-01-01&bitis=2020-01-31&cocuk_id=1"),
                                      token(QStringLiteral("veli"))), QStringLiteral("toplam")), 0.0);
        // Child 3 belongs to another family. The parent gets 404 here, not a set of zeros, which
        // would say something about a child that is not theirs.
        QCOMPARE(m_server->get(QStringLiteral("yoklama/istatistik?baslangic=2026-12-14&bitis=2026-12-31&cocuk_id=3"),
                               token(QStringLiteral("veli"))).status, 404);
    }

    // The dashboard's money of the month follows the instalments: one due this month adds to
    // what is outstanding, a payment taken today moves it to what was collected; another
    // nursery's dashboard shows none of it.
    void theDashboardsMonthFollowsTheInstalments()
    {
        const QString bugun = QDate::currentDate().toString(Qt::ISODate);
        // Reads one figure of the dashboard as a number. A key that is not there gives "absent",
        // which json::parse rejects by throwing, so it cannot pass for 0.
        const auto figure = [&](const QString &who, const char *key) {
            return json::parse(valueAt(m_server->get(QStringLiteral("kres/istatistik/ozet.php"), token(who)).body,
                                       QStringLiteral("data/") + QLatin1String(key)).toStdString()).to_number<double>();
        };
        const QString kres = QStringLiteral("kres");
        const QString other = QStringLiteral("kres2");
        const double collected = figure(kres, "bu_ay_tahsilat");
        const double due = figure(kres, "bu_ay_bekleyen");
        const double otherDue = figure(other, "bu_ay_bekleyen");
        // The fee's period is the month of its due date: the first seven characters of
        // "2026-12-18", for example, are "2026-12". Using today keeps the fee in the month that
        // the dashboard sums up.
        const json::object fee{{"cocuk_id", 1}, {"donem", bugun.left(7).toStdString()}, {"tur", "aidat"},
                               {"vade_tarihi", bugun.toStdString()}, {"tutar", 1000.0}, {"odenen", 0.0}};
        const auto made = postJson(kres, QStringLiteral("odemeler/kaydet"), QByteArray::fromStdString(json::serialize(fee)));
        QVERIFY2(made.success(), made.raw.constData());
        QCOMPARE(figure(kres, "bu_ay_bekleyen"), due + 1000);
        const json::value id = made.data().at("id");
        // Names only the fee, the payment, its date and the note. What is left out, such as the
        // amount of 1000, must stay as stored, or the figures below would not come out.
        const json::object taken{{"id", id}, {"odenen", 400.0}, {"odeme_tarihi", bugun.toStdString()}, {"aciklama", "Ödeme yöntemi: nakit"}};
        const auto paid = postJson(kres, QStringLiteral("odemeler/kaydet"), QByteArray::fromStdString(json::serialize(taken)));
        QVERIFY2(paid.success(), paid.raw.constData());
        // 400 of the 1000 has been paid, so 600 is still outstanding on top of the starting
        // figure, and the 400 appears under what was collected. The sum of the two rises by the
        // fee's 1000.
        QCOMPARE(figure(kres, "bu_ay_bekleyen"), due + 600);
        QCOMPARE(figure(kres, "bu_ay_tahsilat"), collected + 400);
        QCOMPARE(figure(other, "bu_ay_bekleyen"), otherDue);
        // The second nursery has one active child of its own, so its dashboard is in use and its
        // unchanged money figure is not just an empty page.
        QCOMPARE(figure(other, "aktif_cocuk_sayisi"), 1.0);
    }

    // The term's development report completion counts the children with a report: a second
    // report of a child leaves it, the first of the last child completes it.
    void reportCompletionCountsChildren()
    {
        const QString kres = QStringLiteral("kres");
        const auto figure = [&](const char *key) {
            return json::parse(valueAt(m_server->get(QStringLiteral("gelisim/tamamlanma"), token(kres)).body,
                                       QStringLiteral("data/") + QLatin1String(key)).toStdString()).to_number<double>();
        };
        // Six children, five of them with a report in this term. The three figures are checked
        // first because the later ones follow from them by counting.
        QCOMPARE(figure("toplam_cocuk"), 6.0);
        QCOMPARE(figure("raporlu"), 5.0);
        QCOMPARE(figure("eksik"), 1.0);
        // Saves a report for the given child in the same term each time. A different "donem" would
        // not count towards the completion read here.
        const auto report = [&](int child) {
            const json::object body{{"cocuk_id", child}, {"tarih", "2026-12-18"}, {"baslik", "Ara rapor"}, {"donem", "2026-2027/1"}};
            const auto a = postJson(kres, QStringLiteral("gelisim/kaydet"), QByteArray::fromStdString(json::serialize(body)));
            QVERIFY2(a.success(), a.raw.constData());
        };
        // Child 1 already has a report, so five stays five although there is one more record.
        // Child 3 is the one without, and its first report brings 6 of 6, none left and 100 per
        // cent.
        report(1);
        QCOMPARE(figure("raporlu"), 5.0);
        report(3);
        QCOMPARE(figure("raporlu"), 6.0);
        QCOMPARE(figure("eksik"), 0.0);
        QCOMPARE(figure("oran"), 100.0);
    }

    // The parent's contracts are the nursery's contract records of that child: one the
    // management adds shows, another family's child's are not the parent's to read.
    void theParentsContractsAreTheNurserysRecords()
    {
        const QString veli = QStringLiteral("veli");
        // The titles come as JSON text with their quotes, so the checks below search for the
        // quoted form.
        const auto titles = [&] {
            return column(m_server->get(QStringLiteral("odemeler/sozlesmelerim?cocuk_id=1"), token(veli)).body,
                          QStringLiteral("data/sozlesmeler"), "baslik");
        };
        QVERIFY(titles().contains(QStringLiteral("\"2026-2027 Eğitim Sözleşmesi\"")));
        // Looked for before it is added, so that finding it later can be put down to the
        // management's entry.
        QVERIFY(!titles().contains(QStringLiteral("\"Yaz okulu\"")));
        const auto added = postJson(QStringLiteral("kres"), QStringLiteral("kres/kres_finans/kres_finans.php?action=sozlesme_ekle"),
                                    R"({"tip": "veli", "cocuk_id": 1, "baslik": "Yaz okulu", "aylik_ucret": 4000, "baslangic": "2027-07-01", "bitis": "2027-08-31"})");
        QVERIFY2(added.success(), added.raw.constData());
        QVERIFY(titles().contains(QStringLiteral("\"Yaz okulu\"")));
        // The scholarships themselves are not compared here: it is enough that the answer has the
        // list, even an empty one.
        QVERIFY(!column(m_server->get(QStringLiteral("odemeler/sozlesmelerim?cocuk_id=1"), token(veli)).body,
                        QStringLiteral("data/burslar"), "oran_yuzde").contains(QStringLiteral("<no list>")));
        QCOMPARE(m_server->get(QStringLiteral("odemeler/sozlesmelerim?cocuk_id=3"), token(veli)).status, 404);
    }

    // The month's finance summary is worked out from the entries: a new income and a new
    // expense move the totals, the counts, the net, the trend and the categories.
    void theFinanceSummaryFollowsTheEntries()
    {
        const QString ozet = QStringLiteral("kres/kres_finans/kres_finans.php?kres_id=1&modul=ozet&yil=2027&ay=1");
        const QString kayit = QStringLiteral("kres/kres_finans/kres_finans.php?kres_id=1&action=");
        const auto sayi = [](const StandinProcess::Answer &a, const QString &path) {
            const QByteArray text = valueAt(a.body, QStringLiteral("data/") + path);
            return text == "absent" ? -1.0 : json::parse(text.toStdString()).to_number<double>();
        };
        const auto once = m_server->get(ozet, token(QStringLiteral("kres")));
        QCOMPARE(once.status, 200);
        // No income is recorded for January 2027 in the seed, so the sums below come from the
        // three entries of this test alone.
        QCOMPARE(sayi(once, QStringLiteral("gelir")), 0.0);
        QCOMPARE(postJson(QStringLiteral("kres"), kayit + QStringLiteral("gelir_ekle"),
                          R"({"kategori":"bagis","tutar":1200,"tarih":"2027-01-12","baslik":"Bağış"})").status, 200);
        QCOMPARE(postJson(QStringLiteral("kres"), kayit + QStringLiteral("gider_ekle"),
                          R"({"kategori":"kira","tutar":500,"tarih":"2027-01-03","baslik":"Kira"})").status, 200);
        // Dated 30 December, just before the month asked for. It must stay out of January's
        // totals, which is why the income below is 1200 with a count of 1, and not 1500 with 2.
        QCOMPARE(postJson(QStringLiteral("kres"), kayit + QStringLiteral("gelir_ekle"),
                          R"({"kategori":"aidat","tutar":300,"tarih":"2026-12-30","baslik":"Aidat"})").status, 200);
        const auto sonra = m_server->get(ozet, token(QStringLiteral("kres")));
        QCOMPARE(sayi(sonra, QStringLiteral("gelir")), 1200.0);
        QCOMPARE(sayi(sonra, QStringLiteral("gider")), 500.0);
        QCOMPARE(valueAt(sonra.body, QStringLiteral("data/gelir_adet")), QByteArray("1"));
        // 1200 income less 500 expense leaves 700.
        QCOMPARE(sayi(sonra, QStringLiteral("net")), 700.0);
        // The trend runs from older to newer months and crosses the year: position 1 is month 12
        // and position 2 is month 1, the month asked for, with its 1200.
        QCOMPARE(sayi(sonra, QStringLiteral("aylik_trend/[#2]/gelir")), 1200.0);
        QCOMPARE(sayi(sonra, QStringLiteral("aylik_trend/[#2]/ay")), 1.0);
        QCOMPARE(sayi(sonra, QStringLiteral("aylik_trend/[#1]/ay")), 12.0);
        // The entry was sent with the code "bagis", and the summary answers the name people read,
        // "Bağış".
        QCOMPARE(valueAt(sonra.body, QStringLiteral("data/gelir_kategori/[#0]/kategori_adi")), QByteArray("\"Bağış\""));
        QCOMPARE(sayi(sonra, QStringLiteral("gider_kategori/[#0]/toplam")), 500.0);
    }

    // The profit and loss of a year or a month is worked out from the same entries, and its
    // period comes back as numbers.
    void theProfitAndLossFollowsTheEntries()
    {
        const QString kayit = QStringLiteral("kres/kres_finans/kres_finans.php?kres_id=1&action=");
        // An absent figure is a text that json::parse throws on, so each number read here has to
        // be in the answer.
        const auto sayi = [](const StandinProcess::Answer &a, const QString &path) {
            return json::parse(valueAt(a.body, QStringLiteral("data/") + path).toStdString()).to_number<double>();
        };
        const QString yil = QStringLiteral("kres/kres_finans/kar_zarar.php?yil=2028");
        const QString ay = QStringLiteral("kres/kres_finans/kar_zarar.php?yil=2028&ay=2");
        // The two entries lie in different months of 2028, the income in February and the expense
        // in March. The year must hold both, while February alone has the income and no expense.
        QCOMPARE(postJson(QStringLiteral("kres"), kayit + QStringLiteral("gelir_ekle"),
                          R"({"kategori":"aidat","tutar":6000,"tarih":"2028-02-10","baslik":"Aidat"})").status, 200);
        QCOMPARE(postJson(QStringLiteral("kres"), kayit + QStringLiteral("gider_ekle"),
                          R"({"kategori":"kira","tutar":1500,"tarih":"2028-03-01","baslik":"Kira"})").status, 200);
        const auto yillik = m_server->get(yil, token(QStringLiteral("kres")));
        QCOMPARE(valueAt(yillik.body, QStringLiteral("data/yil")), QByteArray("2028"));
        // Without a month in the question the answer has the key with null. When a month was asked
        // for, as below, it comes back as the number 2 and not as the text from the address.
        QCOMPARE(valueAt(yillik.body, QStringLiteral("data/ay")), QByteArray("null"));
        QCOMPARE(sayi(yillik, QStringLiteral("gelir")), 6000.0);
        QCOMPARE(sayi(yillik, QStringLiteral("gider/kalem")), 1500.0);
        // 6000 less 1500 is 4500, and 4500 of 6000 is a margin of 75 per cent.
        QCOMPARE(sayi(yillik, QStringLiteral("net_kar")), 4500.0);
        QCOMPARE(sayi(yillik, QStringLiteral("kar_marji")), 75.0);
        const auto aylik = m_server->get(ay, token(QStringLiteral("kres")));
        QCOMPARE(valueAt(aylik.body, QStringLiteral("data/ay")), QByteArray("2"));
        QCOMPARE(sayi(aylik, QStringLiteral("gider/kalem")), 0.0);
        // Asked for February, the cash flow begins with month 3. It therefore does not start at
        // January, nor at the month asked for.
        QCOMPARE(sayi(aylik, QStringLiteral("nakit_akis/[#0]/ay")), 3.0);
    }

    // What users change reaches the nursery's audit log, newest first, with who did it; a
    // position sent every few seconds does not.
    void theAuditLogRecordsWrites()
    {
        QCOMPARE(postJson(QStringLiteral("ogretmen"), QStringLiteral("duyuru/kaydet"), R"({"baslik":"Gezi","icerik":"Cuma","sinif_id":1})").status, 200);
        // Sent after the announcement on purpose: the log is read newest first, so if positions
        // were logged, this one would push the announcement from place 0.
        QCOMPARE(postJson(QStringLiteral("sofor"), QStringLiteral("servis/canli_konum_set.php"),
                          R"({"guzergah_id":1,"lat":40.99,"lng":29.02,"hiz_kmh":18,"hareket":"sabah","durum":"hareket_halinde"})").status, 200);
        const auto log = m_server->get(QStringLiteral("kres/audit_log"), token(QStringLiteral("kres")));
        QCOMPARE(log.status, 200);
        QCOMPARE(valueAt(log.body, QStringLiteral("data/kayitlar/[#0]/aksiyon")), QByteArray("\"duyurular.kaydet\""));
        QCOMPARE(valueAt(log.body, QStringLiteral("data/kayitlar/[#0]/kullanici_rol")), QByteArray("\"ogretmen\""));
        // The log gives the name of the person and not just an id, here the demo teacher who wrote
        // the announcement.
        QCOMPARE(valueAt(log.body, QStringLiteral("data/kayitlar/[#0]/kullanici_ad")), QByteArray("\"Elif Kaya\""));
        QCOMPARE(valueAt(log.body, QStringLiteral("data/kayitlar/[#0]/hedef_tablo")), QByteArray("\"duyurular\""));
    }

    // A poll takes one vote per user: the second is refused and changes no count.
    void aSecondVoteIsRefused()
    {
        // The seed has one voter and no vote for option 2. After the first vote these are 2 and 1,
        // and they have to be the same after the refused second one.
        const QByteArray vote = R"({"anket_id":1,"secenek_ids":[2]})";
        QCOMPARE(postJson(QStringLiteral("veli"), QStringLiteral("anket/oy_ver"), vote).status, 200);
        const auto again = postJson(QStringLiteral("veli"), QStringLiteral("anket/oy_ver"), vote);
        QCOMPARE(again.status, 409);
        QCOMPARE(again.message(), QStringLiteral("Bu ankete zaten oy verdiniz"));
        const auto list = m_server->get(QStringLiteral("anket/list"), token(QStringLiteral("veli")));
        QCOMPARE(valueAt(list.body, QStringLiteral("data/anketler/[id=1]/secenekler/[#1]/oy_sayisi")), QByteArray("1"));
        QCOMPARE(valueAt(list.body, QStringLiteral("data/anketler/[id=1]/oy_veren_sayisi")), QByteArray("2"));
    }

    // A payslip is worked out from the member's salary setting, and follows a changed setting.
    void aPayslipFollowsTheSalarySetting()
    {
        const QString modul = QStringLiteral("kurum/kurum_personel/kurum_personel_modulu.php?kurum_id=1&action=");
        const auto hesapla = [&] {
            const auto answer = postJson(QStringLiteral("kres"), modul + QStringLiteral("bordro_olustur"), R"({"personel_id":2,"yil":2026,"ay":12})");
            // The check is wrapped in a lambda of its own because QCOMPARE contains a plain
            // "return;", which does not compile in a lambda that returns a value. A failure is
            // still recorded, and the answer is given back regardless.
            [&] { QCOMPARE(answer.status, 200); }();
            return answer;
        };
        const auto sayi = [](const StandinProcess::Answer &a, const char *key) {
            return json::parse(valueAt(a.body, QStringLiteral("data/") + QLatin1String(key)).toStdString()).to_number<double>();
        };
        const auto ilk = hesapla();
        // The amounts follow from the gross of 34000: 4760 is 14 per cent of it and 2550 is 7.5
        // per cent. The two sums of 1800 and 1200 are added to the net after the deductions,
        // giving 29690.
        QCOMPARE(sayi(ilk, "brut"), 34000.0);
        QCOMPARE(sayi(ilk, "sgk_kesinti"), 4760.0);
        QCOMPARE(sayi(ilk, "vergi"), 2550.0);
        QCOMPARE(sayi(ilk, "net"), 34000.0 - 4760.0 - 2550.0 + 1800.0 + 1200.0);
        // 41225 is 1.2125 times the gross, so the employer's cost lies above the gross and does
        // not come from the net.
        QCOMPARE(sayi(ilk, "isveren_maliyet"), 41225.0);
        QCOMPARE(postJson(QStringLiteral("kres"), modul + QStringLiteral("maas_ayar_kaydet"),
                          R"({"personel_id":2,"brut_maas":40000,"ek_odeme":1000,"yemek_yardimi":0,"yol_yardimi":0})").status, 200);
        const auto yeni = hesapla();
        QCOMPARE(sayi(yeni, "brut"), 40000.0);
        // The deductions of 14 and 7.5 per cent leave 78.5 per cent of the new gross: 31400, and
        // with the extra payment of 1000 the net is 32400. Both allowances were set to 0 and add
        // nothing.
        QCOMPARE(sayi(yeni, "net"), 40000.0 * 0.785 + 1000.0);
        QCOMPARE(valueAt(yeni.body, QStringLiteral("data/id")), valueAt(ilk.body, QStringLiteral("data/id")));   // the month's one payslip
    }

    // The severance estimate is worked out from the member's salary and years of service, in
    // the four figures the dismissal dialog reads.
    void severanceFollowsSalaryAndService()
    {
        // The seeded starting day of staff member 2. The expected years are worked out from it at
        // run time, as they grow with the calendar.
        const QDate giris(2023, 8, 25);
        const QDate bugun = QDate::currentDate();
        // Full years only: one is taken off while this year's anniversary is still ahead. On 24
        // August 2026 that is 2026 - 2023 - 1 = 2, and from the next day on it is 3.
        const int yil = bugun.year() - giris.year() - (QDate(bugun.year(), giris.month(), giris.day()) > bugun ? 1 : 0);
        const auto answer = m_server->get(
            QStringLiteral("kurum/kurum_personel/kurum_personel_modulu.php?kurum_id=1&action=tazminat_hesapla&personel_id=2"),
            token(QStringLiteral("kres")));
        QCOMPARE(answer.status, 200);
        const auto sayi = [&answer](const char *key) {
            return json::parse(valueAt(answer.body, QStringLiteral("data/") + QLatin1String(key)).toStdString()).to_number<double>();
        };
        QCOMPARE(sayi("brut_maas"), 34000.0);
        QCOMPARE(sayi("calisma_yil"), double(yil));
        QCOMPARE(sayi("tazminat_brut_esas"), 34000.0);
        // One month's gross for each full year: two years would give 68000.
        QCOMPARE(sayi("toplam_tazminat"), 34000.0 * yil);
        // The estimate is about a person, but the identity number must not come with it.
        QCOMPARE(valueAt(answer.body, QStringLiteral("data/tc_kimlik_no")), QByteArray("absent"));
    }

    // The driver asks for his route's log by the route alone and reads today's marks only; a
    // span asked for (the parent's history) is the span's.
    // A parent's bus page follows today's trip: the stop marked last, and the next stop's time
    // put off by the delay at the last one, a child whose parent said it will not ride being no
    // stop; nothing is due once the trip ends. The route's own records give the pick-up point.
    void theParentsBusFollowsTheTrip()
    {
        // Returns the whole body by value for one of the parent's children. It asks the server
        // anew on each call, so the checks follow each step of the trip.
        const auto bus = [this](int child) {
            return m_server->get(QStringLiteral("servis/canli_konum_get.php?cocuk_id=%1").arg(child), token(QStringLiteral("veli"))).body;
        };
        // Gives "ok" or the raw answer, so that a failed comparison prints what the server said.
        const auto post = [this](const char *role, const char *path, const QByteArray &body) {
            const auto a = postJson(QString::fromLatin1(role), QString::fromLatin1(path), body);
            return a.success() ? QByteArray("ok") : a.raw;
        };
        // The arguments come as state and then direction, but %1 in the body is the direction and
        // %2 the state; the arg() call puts them in that order.
        const auto position = [&](const char *durum, const char *hareket) {
            return post("sofor", "servis/canli_konum_set.php",
                        QStringLiteral(R"({"guzergah_id":1,"lat":40.99,"lng":29.02,"hiz_kmh":18,"hareket":"%1","durum":"%2"})")
                            .arg(QLatin1String(hareket), QLatin1String(durum)).toUtf8());
        };
        const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toUtf8();
        const auto at = [&](const char *time) -> QByteArray { return "\"" + today + " " + time + ":00\""; };

        // Child 2 is put on the route again with another pick-up point and the time 07:58. The
        // later times depend on this entry.
        QCOMPARE(post("kres", "servis/cocuk_ekle.php", R"({"guzergah_id":1,"cocuk_id":2,"binme_noktasi":"Bahariye Caddesi No: 12","binme_saati":"07:58"})"),
                 QByteArray("ok"));
        QCOMPARE(position("hareket_halinde", "sabah"), QByteArray("ok"));
        QVERIFY(valueAt(bus(1), QStringLiteral("data/konum/updated_at")).startsWith(QByteArray("\"" + today)));
        QCOMPARE(valueAt(bus(2), QStringLiteral("data/konum/cocuk_binme_noktasi")), QByteArray("\"Bahariye Caddesi No: 12\""));
        QCOMPARE(valueAt(bus(1), QStringLiteral("data/konum/plaka")), QByteArray("\"34 PBK 012\""));
        QCOMPARE(valueAt(bus(1), QStringLiteral("data/konum/son_durak")), QByteArray("null"));
        // No stop is passed yet, so the last stop is null and there is no delay to add: the first
        // stop's planned time of 07:50 stands.
        QCOMPARE(valueAt(bus(1), QStringLiteral("data/konum/tahmini_varis")), at("07:50"));

        // Child 1 was due at 07:50 and is picked up at 07:55, so the bus runs five minutes late.
        // Child 2's planned 07:58 becomes 08:03.
        QCOMPARE(post("sofor", "servis/log_kaydet.php", R"({"guzergah_id":1,"cocuk_id":1,"yon":"sabah","durum":"alindi","saat":"07:55"})"),
                 QByteArray("ok"));
        QCOMPARE(valueAt(bus(2), QStringLiteral("data/konum/son_durak")), QByteArray("\"Moda Caddesi No: 40\""));
        QCOMPARE(valueAt(bus(2), QStringLiteral("data/konum/tahmini_varis")), at("08:03"));

        // Child 2 will not ride this morning, so the next stop is child 4's. The five minutes of
        // delay still apply and give 08:10, which puts the planned time at 08:05.
        QCOMPARE(post("veli", "servis/izin_ekle.php", "{\"cocuk_id\":2,\"yon\":\"sabah\",\"tarih\":\"" + today + "\"}"), QByteArray("ok"));
        QCOMPARE(valueAt(bus(1), QStringLiteral("data/konum/tahmini_varis")), at("08:10"));

        // A child who does not come out is a stop passed too; then no stop is left.
        QCOMPARE(post("sofor", "servis/log_kaydet.php", R"({"guzergah_id":1,"cocuk_id":4,"yon":"sabah","durum":"gelmedi","saat":"08:06"})"),
                 QByteArray("ok"));
        QCOMPARE(valueAt(bus(1), QStringLiteral("data/konum/son_durak")), QByteArray("\"Bahariye Caddesi 12\""));
        QCOMPARE(valueAt(bus(1), QStringLiteral("data/konum/tahmini_varis")), QByteArray("null"));

        // The marks' times order the stops passed: one corrected to an earlier time is no longer the last.
        QCOMPARE(post("sofor", "servis/log_kaydet.php", R"({"guzergah_id":1,"cocuk_id":4,"yon":"sabah","durum":"gelmedi","saat":"07:40"})"),
                 QByteArray("ok"));
        // The trip is ended after the correction. The last stop is child 1's again, since 07:55 is
        // later than the corrected 07:40, and no arrival is expected any more.
        QCOMPARE(position("tamamlandi", "sabah"), QByteArray("ok"));
        QCOMPARE(valueAt(bus(1), QStringLiteral("data/konum/durum")), QByteArray("\"tamamlandi\""));
        QCOMPARE(valueAt(bus(1), QStringLiteral("data/konum/son_durak")), QByteArray("\"Moda Caddesi No: 40\""));
        QCOMPARE(valueAt(bus(1), QStringLiteral("data/konum/tahmini_varis")), QByteArray("null"));

        // The evening's trip has passed no stop yet; its first is the earliest drop-off.
        QCOMPARE(position("hareket_halinde", "aksam"), QByteArray("ok"));
        QCOMPARE(valueAt(bus(1), QStringLiteral("data/konum/son_durak")), QByteArray("null"));
        QCOMPARE(valueAt(bus(1), QStringLiteral("data/konum/tahmini_varis")), at("17:05"));

        // A child taken off the route has no bus to follow.
        QCOMPARE(post("kres", "servis/cocuk_cikar.php", R"({"guzergah_id":1,"cocuk_id":1})"), QByteArray("ok"));
        // The position is null as a whole for the child taken off, while child 2, still on the
        // route, goes on getting it.
        QCOMPARE(valueAt(bus(1), QStringLiteral("data/konum")), QByteArray("null"));
        QCOMPARE(valueAt(bus(2), QStringLiteral("data/konum/guzergah_id")), QByteArray("1"));
    }

    // The management sends a teacher or parent of its own the sign-in details it holds, by the
    // channel asked, and the sending is kept; the password itself is printed nowhere.
    void loginDetailsGoToTheAccount_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        // An empty "sent" also tells the test which half of its checks to run: nothing printed and
        // nothing logged, or an outbox line and a log entry.
        QTest::addColumn<QString>("sent");   // the outbox line's start, when one is sent
        QTest::newRow("a teacher by e-mail") << QByteArray(R"({"id":3,"kanal":"email","sifre":"demo1234"})") << 200
                                             << QStringLiteral("giriş bilgileri email|ogretmen@demo.zivezov: ");
        QTest::newRow("a parent by text message") << QByteArray(R"({"id":4,"kanal":"sms","sifre":"demo1234"})") << 200
                                                  << QStringLiteral("giriş bilgileri sms|5550000003: ");
        // The management has to know the password it sends out. One that does not fit the account
        // is refused, so no false details go to anybody.
        QTest::newRow("a password that is not the account's") << QByteArray(R"({"id":3,"kanal":"email","sifre":"baska123"})") << 400 << QString();
        QTest::newRow("no password") << QByteArray(R"({"id":3,"kanal":"email"})") << 400 << QString();
        QTest::newRow("an unknown channel") << QByteArray(R"({"id":3,"kanal":"faks","sifre":"demo1234"})") << 400 << QString();
        // An account of another nursery and, in the next row, the driver both give 404, while a
        // bad password or channel for an account within reach gives 400.
        QTest::newRow("another nursery's teacher") << QByteArray(R"({"id":902,"kanal":"email","sifre":"demo1234"})") << 404 << QString();
        QTest::newRow("the driver") << QByteArray(R"({"id":5,"kanal":"email","sifre":"demo1234"})") << 404 << QString();
    }
    void loginDetailsGoToTheAccount()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, sent);
        const auto answer = postJson(QStringLiteral("kres"), QStringLiteral("kres/kullanici/bilgilendir"), body);
        QCOMPARE(answer.status, status);
        const auto log = m_server->get(QStringLiteral("kres/audit_log"), token(QStringLiteral("kres")));
        if (sent.isEmpty()) {
            QVERIFY(!m_server->output().contains("giriş bilgileri"));
            // The newest log entry may be any other one, or none; it just must not be a sending of
            // details.
            QVERIFY(valueAt(log.body, QStringLiteral("data/kayitlar/[#0]/aksiyon")) != QByteArray("\"users.bilgilendir\""));
            return;
        }
        // The expected text holds a bar and dots, which have a meaning in patterns, so it is
        // escaped before it is joined to the prefix.
        QVERIFY(m_server->waitForOutput(QRegularExpression(QStringLiteral("outbox: ") + QRegularExpression::escape(sent))));
        // Read after the outbox line has arrived, so the line is part of the output searched. The
        // password must not be in that line or anywhere before it.
        QVERIFY(!m_server->output().contains("demo1234"));
        QCOMPARE(valueAt(log.body, QStringLiteral("data/kayitlar/[#0]/aksiyon")), QByteArray("\"users.bilgilendir\""));
        // The target in the log is the account that was written to. The expected id is taken from
        // the request's own body, which spares the table another column.
        QCOMPARE(valueAt(log.body, QStringLiteral("data/kayitlar/[#0]/hedef_id")), valueAt(parsedObject(body), QStringLiteral("id")));
    }

    // A parent account just made: its details go by e-mail and sign in; it has no telephone.
    void loginDetailsOfANewAccount()
    {
        // No telephone is given, so the text-message channel has nowhere to send to. That is
        // refused with its own message, while e-mail works for the same account.
        const auto made = postJson(QStringLiteral("kres"), QStringLiteral("kres/veliler/create"),
                                   R"({"ad":"Deniz","soyad":"Ak","email":"deniz.ak@demo.zivezov","sifre":"Ilk12345"})");
        QVERIFY2(made.success(), made.raw.constData());
        const QByteArray id = valueAt(made.body, QStringLiteral("data/id"));
        const auto send = [&](const char *kanal) {
            return postJson(QStringLiteral("kres"), QStringLiteral("kres/kullanici/bilgilendir"),
                            "{\"id\":" + id + ",\"kanal\":\"" + kanal + "\",\"sifre\":\"Ilk12345\"}");
        };
        const auto bySms = send("sms");
        QCOMPARE(bySms.status, 400);
        QCOMPARE(valueAt(bySms.body, QStringLiteral("message")), QByteArray("\"Telefon girilmedi\""));
        QCOMPARE(send("email").status, 200);
        QVERIFY(m_server->waitForOutput(QRegularExpression(QStringLiteral(R"(outbox: giriş bilgileri email\|deniz\.ak@demo\.zivezov: )"))));
        // Ends with a sign-in, so the details sent are shown to be those that open the account.
        QVERIFY(m_server->post(QStringLiteral("auth/login"), {{"email", "deniz.ak@demo.zivezov"}, {"password", "Ilk12345"}, {"role", "veli"}}).success());
    }

    void theDaysLogIsTodays()
    {
        // The mark carries neither a day nor a time, and the server has to fill in both. The list
        // for today shows the first and the check on "saat" the second.
        const auto made = postJson(QStringLiteral("sofor"), QStringLiteral("servis/log_kaydet.php"),
                                   R"({"guzergah_id":1,"cocuk_id":1,"yon":"sabah","durum":"alindi"})");
        QCOMPARE(made.status, 200);
        const QByteArray id = valueAt(made.body, QStringLiteral("data/id"));
        const auto bugun = m_server->get(QStringLiteral("servis/log_list.php?guzergah_id=1"), token(QStringLiteral("sofor")));
        QCOMPARE(valueAt(bugun.body, QStringLiteral("data/kayitlar/[id=") + QString::fromLatin1(id) + QStringLiteral("]/cocuk_id")), QByteArray("1"));
        QCOMPARE(valueAt(bugun.body, QStringLiteral("data/kayitlar/[id=1]/cocuk_id")), QByteArray("absent"));   // 2026-12-17
        // A mark sent without its time takes the time it was made.
        const QByteArray saat = valueAt(bugun.body, QStringLiteral("data/kayitlar/[id=") + QString::fromLatin1(id) + QStringLiteral("]/saat"));
        // The value is JSON text, so the pattern includes the quotes around hours, minutes and
        // seconds. The exact time cannot be known, just its form.
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^"\d\d:\d\d:\d\d"$)")).match(QString::fromLatin1(saat)).hasMatch(), saat.constData());
        // The span ends on 2026-12-17, the day of the seeded mark, so the last day of a span is
        // part of it.
        const auto aralik = m_server->get(QStringLiteral("servis/log_list.php?guzergah_id=1&baslangic=2026-12-16&bitis=2026-12-17"),
                                          token(QStringLiteral("kres")));
        QCOMPARE(valueAt(aralik.body, QStringLiteral("data/kayitlar/[id=1]/cocuk_id")), QByteArray("1"));
    }

    // A mark sent again (a retry whose first answer was lost) or corrected keeps one row per
    // child, day and direction, the last mark winning, as a backend's log does.
    void aMarkSentAgainIsOneRow()
    {
        const QByteArray bindi = R"({"guzergah_id":1,"cocuk_id":1,"yon":"sabah","durum":"alindi"})";
        const auto ilk = postJson(QStringLiteral("sofor"), QStringLiteral("servis/log_kaydet.php"), bindi);
        QCOMPARE(ilk.status, 200);
        QCOMPARE(postJson(QStringLiteral("sofor"), QStringLiteral("servis/log_kaydet.php"), bindi).status, 200);
        const auto son = postJson(QStringLiteral("sofor"), QStringLiteral("servis/log_kaydet.php"),
                                  R"({"guzergah_id":1,"cocuk_id":1,"yon":"sabah","durum":"gelmedi"})");
        // The correction answers with the id of the first mark, so the row was changed and no
        // second one made.
        QCOMPARE(valueAt(son.body, QStringLiteral("data/id")), valueAt(ilk.body, QStringLiteral("data/id")));
        const auto bugun = m_server->get(QStringLiteral("servis/log_list.php?guzergah_id=1&cocuk_id=1"), token(QStringLiteral("sofor")));
        QCOMPARE(valueAt(bugun.body, QStringLiteral("data/kayitlar/[#0]/durum")), QByteArray("\"gelmedi\""));
        // Three requests were sent, and still there is nothing at the second position. The list is
        // filtered to child 1, so that marks of other children cannot fill it.
        QCOMPARE(valueAt(bugun.body, QStringLiteral("data/kayitlar/[#1]")), QByteArray("absent"));
        // The evening's mark is a row of its own.
        QCOMPARE(postJson(QStringLiteral("sofor"), QStringLiteral("servis/log_kaydet.php"),
                          R"({"guzergah_id":1,"cocuk_id":1,"yon":"aksam","durum":"birakildi"})").status, 200);
        // After the evening mark the second position is filled, which shows that the direction is
        // part of what makes a row unique.
        const auto iki = m_server->get(QStringLiteral("servis/log_list.php?guzergah_id=1&cocuk_id=1"), token(QStringLiteral("sofor")));
        QVERIFY(valueAt(iki.body, QStringLiteral("data/kayitlar/[#1]")) != QByteArray("absent"));
    }

    // A trip ended carries its figures for the driver's history: its minutes, the kilometres of
    // its own direction's positions, the children carried, the route's vehicle and driver.
    void aTripEndsWithItsFigures()
    {
        const auto post = [this](const QByteArray &path, const QByteArray &body) {
            const auto a = postJson(QStringLiteral("sofor"), QString::fromLatin1(path), body);
            return a.success() ? QByteArray("ok") : a.raw;
        };
        const auto started = postJson(QStringLiteral("sofor"), QStringLiteral("servis/sefer_baslat.php"), R"({"guzergah_id":1,"yon":"sabah"})");
        QVERIFY2(started.success(), started.raw.constData());
        const QByteArray id = valueAt(started.body, QStringLiteral("data/id"));
        // A pattern for three positions with the latitude and the direction left open.
        // QByteArray::replace changes the array it is called on, so each use works on a copy.
        const QByteArray position = R"({"guzergah_id":1,"lat":%1,"lng":29.02,"hiz_kmh":20,"hareket":"%2","durum":"hareket_halinde"})";
        QCOMPARE(post("servis/canli_konum_set.php", QByteArray(position).replace("%1", "40.99").replace("%2", "sabah")), QByteArray("ok"));
        // Lies far to the north and belongs to the evening. If it were counted in the morning's
        // trip, the distance would be hundreds of kilometres and not about one.
        QCOMPARE(post("servis/canli_konum_set.php", QByteArray(position).replace("%1", "42.5").replace("%2", "aksam")), QByteArray("ok"));
        QCOMPARE(post("servis/canli_konum_set.php", QByteArray(position).replace("%1", "41.00").replace("%2", "sabah")), QByteArray("ok"));
        // Four marks, of which two count as carried: children 1 and 2 with "alindi" in the
        // morning. The child who did not come and the evening's mark are left out, so "tasinan" is
        // 2.
        for (const char *mark : {R"({"guzergah_id":1,"cocuk_id":1,"yon":"sabah","durum":"alindi"})",
                                 R"({"guzergah_id":1,"cocuk_id":4,"yon":"sabah","durum":"gelmedi"})",
                                 R"({"guzergah_id":1,"cocuk_id":2,"yon":"sabah","durum":"alindi"})",
                                 R"({"guzergah_id":1,"cocuk_id":1,"yon":"aksam","durum":"birakildi"})"})
            QCOMPARE(post("servis/log_kaydet.php", mark), QByteArray("ok"));
        // Ends the trip after the positions and marks are in, because its figures are worked out
        // from what was recorded until then.
        QCOMPARE(post("servis/sefer_bitir.php", "{\"id\":" + id + ",\"iptal\":false}"), QByteArray("ok"));

        const auto list = m_server->get(QStringLiteral("servis/sefer_list.php"), token(QStringLiteral("sofor")));
        const QString trip = QStringLiteral("data/seferler/[id=") + QString::fromLatin1(id) + QStringLiteral("]/");
        QCOMPARE(valueAt(list.body, trip + QStringLiteral("durum")), QByteArray("\"tamamlandi\""));
        // The two morning positions lie 0.01 degrees of latitude apart at the same longitude. That
        // is about 1.11 km, rounded to 1.1 and written as "1.1E0".
        QCOMPARE(valueAt(list.body, trip + QStringLiteral("mesafe_km")), QByteArray("1.1E0"));
        QCOMPARE(valueAt(list.body, trip + QStringLiteral("tasinan")), QByteArray("2"));
        QCOMPARE(valueAt(list.body, trip + QStringLiteral("plaka")), QByteArray("\"34 PBK 012\""));
        QCOMPARE(valueAt(list.body, trip + QStringLiteral("sofor_ad")), QByteArray("\"Hasan Çelik\""));
        const QByteArray minutes = valueAt(list.body, trip + QStringLiteral("sure_dk"));
        // The trip takes moments, but the two times may fall on either side of a minute, so 0 and
        // 1 are both right.
        QVERIFY2(minutes == "0" || minutes == "1", minutes.constData());
    }

    // A driver closes only trips of a route he drives; the management closes any of its own.
    void aDriverClosesOnlyHisOwnTrips()
    {
        // The trip on route 101 is started by the management, as it is not one of this driver's
        // routes. He gets 404 for it, and the management closes it at the end.
        const auto other = postJson(QStringLiteral("kres"), QStringLiteral("servis/sefer_baslat.php"), R"({"guzergah_id":101,"yon":"sabah"})");
        QCOMPARE(other.status, 200);
        const QByteArray otherId = valueAt(other.body, QStringLiteral("data/id"));
        const auto own = postJson(QStringLiteral("sofor"), QStringLiteral("servis/sefer_baslat.php"), R"({"guzergah_id":1,"yon":"sabah"})");
        QCOMPARE(own.status, 200);
        const QByteArray ownId = valueAt(own.body, QStringLiteral("data/id"));
        QCOMPARE(postJson(QStringLiteral("sofor"), QStringLiteral("servis/sefer_bitir.php"), "{\"id\":" + otherId + "}").status, 404);
        QCOMPARE(postJson(QStringLiteral("sofor"), QStringLiteral("servis/sefer_bitir.php"), "{\"id\":" + ownId + "}").status, 200);
        QCOMPARE(postJson(QStringLiteral("kres"), QStringLiteral("servis/sefer_bitir.php"), "{\"id\":" + otherId + "}").status, 200);
    }

    // The bus routes, log rows and absences of another nursery reach neither the management nor the driver.
    void busRowsOfTheOwnNursery_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("value");
        const QString guzergah = QStringLiteral("servis/guzergah_list.php");
        // The day is named because the seeded marks are from then; without a date the log would
        // show today's.
        const QString log = QStringLiteral("servis/log_list.php?tarih=2026-12-17");
        QTest::newRow("own route") << "kres" << guzergah << "data/guzergahlar/[id=1]/kres_id" << QByteArray("1");
        QTest::newRow("another nursery's route") << "kres" << guzergah << "data/guzergahlar/[id=900]/kres_id" << QByteArray("absent");
        QTest::newRow("the driver's own route") << "sofor" << guzergah << "data/guzergahlar/[id=1]/kres_id" << QByteArray("1");
        // Route 101 belongs to the same nursery but to another driver. The management would see
        // it, so this row tests the driver's narrower view.
        QTest::newRow("another driver's route") << "sofor" << guzergah << "data/guzergahlar/[id=101]/kres_id" << QByteArray("absent");
        QTest::newRow("own log row") << "kres" << log << "data/kayitlar/[id=1]/kres_id" << QByteArray("1");
        QTest::newRow("another nursery's log row") << "kres" << log << "data/kayitlar/[id=900]/kres_id" << QByteArray("absent");
        QTest::newRow("the driver, another nursery's log row") << "sofor" << log << "data/kayitlar/[id=900]/kres_id" << QByteArray("absent");
        QTest::newRow("the platform sees every nursery") << "admin" << log << "data/kayitlar/[id=900]/kres_id" << QByteArray("2");
        const QString izin = QStringLiteral("servis/izin_list.php");
        QTest::newRow("own absence") << "kres" << izin << "data/izinler/[id=1]/kres_id" << QByteArray("1");
        QTest::newRow("another nursery's absence") << "kres" << izin << "data/izinler/[id=900]/kres_id" << QByteArray("absent");
        QTest::newRow("the driver, another nursery's absence") << "sofor" << izin << "data/izinler/[id=900]/kres_id" << QByteArray("absent");
        QTest::newRow("a parent, another nursery's absence") << "veli" << izin << "data/izinler/[id=900]/kres_id" << QByteArray("absent");
    }
    void busRowsOfTheOwnNursery()
    {
        QFETCH(QString, role);
        QFETCH(QString, read);
        QFETCH(QString, path);
        QFETCH(QByteArray, value);
        // "absent" would also come from a failed request or a misspelt path. The rows for own
        // records use the same reads and paths and would fail in that case.
        QCOMPARE(valueAt(m_server->get(read, token(role)).body, path), value);
    }

    void readsShowWhatTheRoleMaySee_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QStringList>("values");

        // The lists of ids are in the order of the answer, so they fix the sorting as well as the
        // selection. With no class given the teacher gets the children of both classes taught, 1
        // and 3.
        QTest::newRow("a teacher's children, no class given") << "ogretmen" << "cocuklar/list" << "data/cocuklar" << QByteArray("id")
                                                               << QStringList{"1", "5", "6", "2"};
        QTest::newRow("a teacher's own class") << "ogretmen" << "cocuklar/list?sinif_id=3" << "data/cocuklar" << QByteArray("id")
                                               << QStringList{"6", "2"};
        // Asking for a class of another teacher is no error: the request succeeds and the list is
        // empty.
        QTest::newRow("another teacher's class") << "ogretmen" << "cocuklar/list?sinif_id=2" << "data/cocuklar" << QByteArray("id")
                                                 << QStringList{};
        QTest::newRow("the nursery's children") << "kres" << "cocuklar/list" << "data/cocuklar" << QByteArray("id")
                                                << QStringList{"1", "3", "5", "6", "2", "4"};
        QTest::newRow("a parent's own children") << "veli" << "cocuklar/list" << "data/cocuklar" << QByteArray("id")
                                                 << QStringList{"1", "2"};
        QTest::newRow("a driver's children") << "sofor" << "cocuklar/list" << "data/cocuklar" << QByteArray("id") << QStringList{};
        QTest::newRow("classes") << "kres" << "kres/siniflar/list" << "data/siniflar" << QByteArray("id")
                                 << QStringList{"2", "1", "3"};
        // Reads another field of the same list, so the three counts stand in the order of the
        // classes in the row above: 2, 1 and 3.
        QTest::newRow("children in each class") << "kres" << "kres/siniflar/list" << "data/siniflar"
                                                << QByteArray("kayitli_cocuk_sayisi") << QStringList{"2", "2", "2"};
        QTest::newRow("a teacher's likes") << "ogretmen" << "akis/list?limit=5&offset=0" << "data/akis" << QByteArray("begendim")
                                           << QStringList{"false", "true", "false", "false", "false"};
        // Not the post about another family's child (8).
        QTest::newRow("comments of each post") << "veli" << "akis/list?limit=20&offset=0" << "data/akis" << QByteArray("yorum_sayisi")
                                               << QStringList{"0", "0", "0", "0", "0", "0", "1", "1", "2", "0", "0", "0", "1"};
        // Post 8 is the gap between 9 and 7. The thirteen ids line up with the thirteen comment
        // counts of the row above.
        QTest::newRow("posts about one's own children or none") << "veli" << "akis/list?limit=20&offset=0" << "data/akis" << QByteArray("id")
                                               << QStringList{"204", "203", "202", "201", "101", "9", "7", "6", "5", "4", "3", "2", "1"};
        QTest::newRow("whose comments") << "veli" << "akis/yorum_list?akis_id=5" << "data/yorumlar" << QByteArray("benim")
                                        << QStringList{"false", "false"};
        QTest::newRow("a parent's own comment") << "veli" << "akis/yorum_list?akis_id=7" << "data/yorumlar" << QByteArray("benim")
                                                << QStringList{"true"};
        QTest::newRow("a child's lessons of the day") << "veli" << "ders/list?tarih=2026-12-16&cocuk_id=1" << "data/dersler"
                                                      << QByteArray("id") << QStringList{"1", "2"};
        QTest::newRow("another child's lessons of the day") << "veli" << "ders/list?tarih=2026-12-16&cocuk_id=2" << "data/dersler"
                                                            << QByteArray("id") << QStringList{"5", "6"};
        QTest::newRow("a class's lessons of the day") << "kres" << "ders/list?tarih=2026-12-16&sinif_id=2" << "data/dersler"
                                                      << QByteArray("id") << QStringList{"3", "4"};
        // First come the opening lessons of all three classes, 1, 3 and 5, and then the second
        // ones. The rows above show which belongs to which: 1 and 2, 3 and 4, 5 and 6.
        QTest::newRow("the nursery's lessons of the day") << "kres" << "ders/list?tarih=2026-12-16" << "data/dersler"
                                                          << QByteArray("id") << QStringList{"1", "3", "5", "2", "4", "6"};
        QTest::newRow("a child's activities") << "veli" << "aktiviteler/list?cocuk_id=1" << "data/aktiviteler" << QByteArray("id")
                                              << QStringList{"101", "1"};
        QTest::newRow("another child's activities") << "veli" << "aktiviteler/list?cocuk_id=2" << "data/aktiviteler"
                                                    << QByteArray("id") << QStringList{"1", "102", "2"};
        // Lines up with the ids 1, 102 and 2 of the row above: the approval is activity 2's, and
        // the other two are undecided.
        QTest::newRow("a child's decisions are its parents'") << "veli" << "aktiviteler/list?cocuk_id=2" << "data/aktiviteler"
                                                             << QByteArray("izin_durum") << QStringList{"null", "null", "\"onaylandi\""};
        // No child is named, so there is nobody whose decision could be shown. The field is left
        // out, which is not the same as the null of an undecided child.
        QTest::newRow("the nursery's list makes up no decision") << "kres" << "aktiviteler/list" << "data/aktiviteler"
                                                                << QByteArray("izin_durum") << QStringList{"absent", "absent", "absent", "absent"};
        QTest::newRow("a teacher's class child's fever readings") << "ogretmen" << "saglik/list?tip=ates&cocuk_id=1" << "data/kayitlar"
                                                                << QByteArray("id") << QStringList{"903"};
        // A teacher gets an empty list for a child of another class, and not a refusal. The
        // incident rows below ask about such a child twice, to show that there is a record and
        // that the management sees it.
        QTest::newRow("another class's child's fever readings") << "ogretmen" << "saglik/list?tip=ates&cocuk_id=3" << "data/kayitlar"
                                                                << QByteArray("id") << QStringList{};
        QTest::newRow("another class's child's incidents") << "ogretmen" << "olay/list?cocuk_id=4" << "data/kayitlar" << QByteArray("id")
                                                           << QStringList{};
        QTest::newRow("the nursery's view of that child's incidents") << "kres" << "olay/list?cocuk_id=4" << "data/kayitlar"
                                                                      << QByteArray("id") << QStringList{"2"};
        QTest::newRow("another family's child's vaccinations") << "veli" << "kres/saglik/asi_takvimi?cocuk_id=3" << "data/asilar"
                                                               << QByteArray("id") << QStringList{};
        QTest::newRow("the nursery's view of that child's vaccinations") << "kres" << "kres/saglik/asi_takvimi?cocuk_id=3"
                                                                         << "data/asilar" << QByteArray("id") << QStringList{"4"};
        QTest::newRow("a teacher's activities, no child given") << "ogretmen" << "aktiviteler/list" << "data/aktiviteler"
                                                                << QByteArray("id") << QStringList{"101", "1", "102", "2"};
        QTest::newRow("a class's marks of a day") << "kres" << "kres/devamsizlik/yoklama?tarih=2026-12-18&sinif_id=1" << "data/kayitlar"
                                                  << QByteArray("durum") << QStringList{"\"var\"", "\"izinli\""};
        // No marks exist for this day, yet both children of class 1 are listed, so that the sheet
        // can be filled in. The row reads the child's id because there is no mark to read.
        QTest::newRow("a day nobody marked yet lists the class's children") << "kres" << "kres/devamsizlik/yoklama?tarih=2026-12-19&sinif_id=1"
                                                                            << "data/kayitlar" << QByteArray("cocuk_id") << QStringList{"1", "5"};
        QTest::newRow("the nursery's portfolio") << "kres" << "kres/portfolyo/list" << "data/kayitlar" << QByteArray("id")
                                                 << QStringList{"101", "102", "1", "103", "104", "3", "105", "106", "107", "2"};
        // The parent's rows are those of the nursery's list that belong to children 1 and 2, in
        // the same order.
        QTest::newRow("a parent's children's portfolio") << "veli" << "kres/portfolyo/list" << "data/kayitlar" << QByteArray("id")
                                                         << QStringList{"101", "102", "1", "107", "2"};
        QTest::newRow("another family's child's portfolio") << "veli" << "kres/portfolyo/list?cocuk_id=3" << "data/kayitlar"
                                                            << QByteArray("id") << QStringList{};
    }

    // The management's own records (guidance notes, health records, the attendance sheet and
    // its report) are not for parents or teachers.
    void managementRecordsRefuseOtherRoles_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("read");
        QTest::newRow("a parent reading guidance notes") << "veli" << "kres/rehberlik/list";
        QTest::newRow("a teacher reading guidance notes") << "ogretmen" << "kres/rehberlik/list";
        QTest::newRow("a parent reading health records") << "veli" << "kres/saglik/list";
        QTest::newRow("a parent reading the day's attendance") << "veli" << "kres/devamsizlik/yoklama?tarih=2026-12-18";
        QTest::newRow("a driver reading the month's report") << "sofor" << "kres/devamsizlik/rapor?baslangic=2026-12-01&bitis=2026-12-31";
        // Identity and insurance numbers, salaries and notes are the management's alone.
        QTest::newRow("a parent reading the staff register") << "veli" << "kurum/kurum_personel/kurum_personel.php?kurum_id=1&action=liste";
        QTest::newRow("a teacher reading a member") << "ogretmen" << "kurum/kurum_personel/kurum_personel.php?kurum_id=1&action=detay&id=1";
        QTest::newRow("a driver reading payrolls") << "sofor" << "kurum/kurum_personel/kurum_personel_modulu.php?kurum_id=1&action=bordro_liste";
    }

    void managementRecordsRefuseOtherRoles()
    {
        QFETCH(QString, role);
        QFETCH(QString, read);
        const auto answer = m_server->get(read, token(role));
        QCOMPARE(answer.status, 403);
        QCOMPARE(answer.message(), QStringLiteral("Bu işlem için yetkiniz yok"));
        // The management reads the same address without trouble, so the 403 is due to the role and
        // not to a wrong address or parameter.
        QCOMPARE(m_server->get(read, token(QStringLiteral("kres"))).status, 200);
    }

    void readsShowWhatTheRoleMaySee()
    {
        QFETCH(QString, role);
        QFETCH(QString, read);
        QFETCH(QString, list);
        QFETCH(QByteArray, field);
        QFETCH(QStringList, values);

        const auto answer = m_server->get(read, token(role));
        // Even the rows with an empty list need a successful answer, as being shown nothing is
        // different here from being refused.
        QVERIFY2(answer.success(), answer.raw.constData());
        QCOMPARE(column(answer.body, list, field.constData()), values);
    }

    void writesAnswer_data()
    {
        QTest::addColumn<QString>("role");   // empty: no session
        QTest::addColumn<QString>("write");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("data");   // the answer's data as JSON text; empty: not compared

        // Two raw strings joined into one body with one session and two screens. The answer counts
        // them apart, hence 1 and 2 in the expected data.
        const QByteArray usage = R"({"oturumlar":[{"platform":"windows","baslangic":"2026-12-18 09:00:00","bitis":"2026-12-18 09:05:00","sure_sn":300}],)"
                                 R"("ekranlar":[{"ekran":"/veli/home","sure_sn":12,"zaman":"2026-12-18 09:00:01"},)"
                                 R"({"ekran":"veli:akis","sure_sn":40,"zaman":"2026-12-18 09:00:13"}]})";
        // Each of the five roles may record its usage. The rows are made in a loop with the role
        // in their names, so a failure says which one was refused.
        for (const char *role : {"kres", "ogretmen", "veli", "sofor", "admin"}) {
            QTest::addRow("usage records of %s", role) << QString::fromLatin1(role) << "istatistik/kaydet.php" << usage << 200 << "Kaydedildi"
                                                        << QByteArray(R"({"oturum_sayisi":1,"ekran_sayisi":2})");
        }
        QTest::newRow("usage records, nothing queued") << "veli" << "istatistik/kaydet.php" << QByteArray(R"({"oturumlar":[],"ekranlar":[]})")
                                                       << 200 << "Kaydedildi" << QByteArray(R"({"oturum_sayisi":0,"ekran_sayisi":0})");
        // The number in place of the list is refused, and the message names the field at fault.
        QTest::newRow("usage records that are no list") << "veli" << "istatistik/kaydet.php" << QByteArray(R"({"oturumlar":5,"ekranlar":[]})")
                                                        << 400 << "Geçersiz alan: oturumlar" << QByteArray();
        QTest::newRow("usage records without a session") << "" << "istatistik/kaydet.php" << usage << 401 << "Oturum geçersiz" << QByteArray();
        QTest::newRow("a like answers the new state") << "veli" << "akis/begen" << QByteArray(R"({"akis_id":1})") << 200 << ""
                                                      << QByteArray(R"({"akis_id":1,"begendim":true,"begeni_sayisi":3})");
        QTest::newRow("a like of an unknown post") << "veli" << "akis/begen" << QByteArray(R"({"akis_id":999})") << 404
                                                   << "Kayıt bulunamadı" << QByteArray();
        QTest::newRow("a like of no post") << "veli" << "akis/begen" << QByteArray("{}") << 400 << "Eksik alan: akis_id" << QByteArray();
        // A child of another family gives 404 and the general "not found" text, the same as the
        // unknown activity in the next row, so the answer does not tell whether the child exists.
        QTest::newRow("a decision for another family's child") << "veli" << "aktiviteler/karar_ver"
                                                               << QByteArray(R"({"aktivite_id":1,"cocuk_id":3,"durum":"onaylandi"})") << 404
                                                               << "Kayıt bulunamadı" << QByteArray();
        QTest::newRow("a decision on an unknown activity") << "veli" << "aktiviteler/karar_ver"
                                                           << QByteArray(R"({"aktivite_id":999,"cocuk_id":1,"durum":"onaylandi"})") << 404
                                                           << "Kayıt bulunamadı" << QByteArray();
        QTest::newRow("an observation for another class's child") << "ogretmen" << "gozlem/kaydet"
                                                                  << QByteArray(R"({"cocuk_id":3,"not":"Not","tarih":"2026-12-18"})") << 404
                                                                  << "Kayıt bulunamadı" << QByteArray();
        QTest::newRow("a health record for a child of no nursery's") << "kres" << "kres/saglik/create"
                                                                     << QByteArray(R"({"cocuk_id":99,"tip":"ates","derece":"38.5","tarih":"2026-12-18"})")
                                                                     << 404 << "Kayıt bulunamadı" << QByteArray();
        // The right to write at all is a question of the role and gives 403; whose child it is
        // comes after that and gives 404, as in the row for the teacher's observation.
        QTest::newRow("a guidance note written by a parent") << "veli" << "kres/rehberlik/create"
                                                             << QByteArray(R"({"cocuk_id":1,"baslik":"Not","tarih":"2026-12-18"})") << 403
                                                             << "Bu işlem için yetkiniz yok" << QByteArray();
        QTest::newRow("a parent deciding a deletion request") << "veli" << "kres/kvkk_islem"
                                                              << QByteArray(R"({"talep_id":1,"islem":"tamamla"})") << 403
                                                              << "Bu işlem için yetkiniz yok" << QByteArray();
        QTest::newRow("the nursery deciding its own deletion request") << "kres" << "kres/kvkk_islem"
                                                                       << QByteArray(R"({"talep_id":1,"islem":"iptal"})") << 200
                                                                       << "Talep iptal edildi" << QByteArray();
        QTest::newRow("a pick-up person for another family's child") << "veli" << "cocuklar/teslim_yetkili/kaydet"
                                                                     << QByteArray(R"({"cocuk_id":3,"ad_soyad":"Nil Ak"})") << 404
                                                                     << "Kayıt bulunamadı" << QByteArray();
        QTest::newRow("a bus absence for one's own child") << "veli" << "servis/izin_ekle.php"
                                                           << QByteArray(R"({"cocuk_id":1,"tarih":"2026-12-22","yon":"sabah"})") << 200
                                                           << "Servis izni bildirildi" << QByteArray();
        // A parent writes only for its own children.
        const QList<std::pair<const char *, QByteArray>> baskaCocuk{
            {"servis/izin_ekle.php", R"({"cocuk_id":3,"tarih":"2026-12-22","yon":"sabah"})"},
            {"servis/binme_talep.php", R"({"cocuk_id":3,"mesaj":"Yeni binme noktası: Köşe"})"},
            {"cocuklar/teslim_izin/olustur", R"({"cocuk_id":3,"ad_soyad":"Nil Ak","baslangic":"2026-12-22","bitis":"2026-12-22"})"},
            {"saglik/talimat/kaydet", R"({"cocuk_id":3,"tip":"ilac","baslik":"Şurup"})"},
            {"kurum_zili/olustur", R"({"cocuk_id":3,"yon":"alma","eta_dakika":10})"},
            {"gorusmeler/talep_olustur", R"({"hedef_id":11,"tarih":"2026-12-22","cocuk_id":3})"},
        };
        // One row for each address that a parent may write to, with the same child 3 in each body.
        // The address is in the row's name, because the expected answer is the same for all.
        for (const auto &[yol, govde] : baskaCocuk)
            QTest::addRow("%s for another family's child", yol) << "veli" << QString::fromLatin1(yol) << govde << 404
                                                                  << "Kayıt bulunamadı" << QByteArray();
    }

    // The nursery's deletion requests and audit log are for its management and the platform.
    void managementRecordsAreNotForOtherRoles_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("read");
        QTest::addColumn<int>("status");
        // The parent and the teacher are refused with 403, and the two roles the lists are meant
        // for get 200, so the addresses are shown to work.
        QTest::newRow("a parent, deletion requests") << "veli" << "kres/kvkk_list" << 403;
        QTest::newRow("a teacher, audit log") << "ogretmen" << "kres/audit_log" << 403;
        QTest::newRow("the nursery, deletion requests") << "kres" << "kres/kvkk_list" << 200;
        QTest::newRow("the platform, deletion requests") << "admin" << "kres/kvkk_list" << 200;
    }
    void managementRecordsAreNotForOtherRoles()
    {
        QFETCH(QString, role);
        QFETCH(QString, read);
        QFETCH(int, status);
        QCOMPARE(m_server->get(read, token(role)).status, status);
    }

    void writesAnswer()
    {
        QFETCH(QString, role);
        QFETCH(QString, write);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, message);
        QFETCH(QByteArray, data);

        const auto answer = postJson(role, write, body);
        QCOMPARE(answer.status, status);
        // Ties the "success" flag to the status, so an answer cannot say one thing in its status
        // and another in its body.
        QCOMPARE(answer.success(), status == 200);
        QCOMPARE(answer.message(), message);
        // The data is compared as serialized text, so the order of the keys counts too. An empty
        // expected value means that the row is content with status and message.
        if (!data.isEmpty())
            QCOMPARE(QByteArray::fromStdString(json::serialize(answer.body.at("data"))), data);
    }

    // The live bus position is one's own child's, with the route's last position as the
    // nursery's live map shows it and the pick-up point of the route's list; another family's
    // child has none.
    void busPositionOfOnesOwnChild_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("one's own child") << "servis/canli_konum_get.php?cocuk_id=1" << "data/konum/plaka" << QByteArray(R"("34 PBK 012")");
        QTest::newRow("one's other child") << "servis/canli_konum_get.php?cocuk_id=2" << "data/konum/cocuk_binme_noktasi"
                                           << QByteArray(R"("Moda Caddesi No: 40")");
        // The position is null for a child of another family, and the request still succeeds, so
        // the page can show that there is no bus.
        QTest::newRow("another family's child") << "servis/canli_konum_get.php?cocuk_id=3" << "data/konum" << QByteArray("null");
    }
    void busPositionOfOnesOwnChild()
    {
        QFETCH(QString, read);
        QFETCH(QString, path);
        QFETCH(QByteArray, value);
        const auto answer = m_server->get(read, token(QStringLiteral("veli")));
        QVERIFY2(answer.success(), answer.raw.constData());
        QCOMPARE(valueAt(answer.body, path), value);
        // When a position is expected, it is held against the nursery's live map as well. Time and
        // latitude must be the same text in both answers, so both views read one stored position.
        if (value != "null") {
            const auto map = m_server->get(QStringLiteral("servis/canli_tum.php"), token(QStringLiteral("kres")));
            QCOMPARE(valueAt(answer.body, QStringLiteral("data/konum/updated_at")),
                     valueAt(map.body, QStringLiteral("data/servisler/[id=1]/updated_at")));
            QCOMPARE(valueAt(answer.body, QStringLiteral("data/konum/lat")), valueAt(map.body, QStringLiteral("data/servisler/[id=1]/lat")));
        }
    }

    void refusedDecisionLeavesNoTrace()
    {
        // Someone else's child's decisions, as the nursery reads them, stay as they were.
        const QString read = QStringLiteral("aktiviteler/list?cocuk_id=3");
        // Read as the nursery, since the parent has no view of child 3's decisions. The whole list
        // is kept as text, so any change in it would be noticed.
        const QByteArray before = valueAt(m_server->get(read, token(QStringLiteral("kres"))).body, QStringLiteral("data/aktiviteler"));
        QCOMPARE(postJson(QStringLiteral("veli"), QStringLiteral("aktiviteler/karar_ver"),
                          R"({"aktivite_id":1,"cocuk_id":3,"durum":"reddedildi"})").status, 404);
        QCOMPARE(valueAt(m_server->get(read, token(QStringLiteral("kres"))).body, QStringLiteral("data/aktiviteler")), before);
        // Makes sure that the list did not hold a refusal from the start; otherwise its being the
        // same afterwards would prove little.
        QVERIFY(!before.contains("reddedildi"));
    }

    void attachmentsOnlyForChatMembers_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QList<std::pair<QByteArray, QByteArray>>>("fields");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");

        using Fields = QList<std::pair<QByteArray, QByteArray>>;
        // Builds the fields of a single upload. Passing null for the chat leaves the field out
        // altogether, which is the case the "no chat" row needs.
        const auto single = [](const char *rol, const char *id, const char *chat) {
            Fields f{{"rol", rol}, {"kullanici_id", id}};
            if (chat)
                f.append(std::pair<QByteArray, QByteArray>("sohbet_id", chat));
            f.append(std::pair<QByteArray, QByteArray>("mesaj_tipi", "dosya"));
            return f;
        };
        const QString upload = QStringLiteral("ortak/mesajlasma_upload.php");
        QTest::newRow("a member") << "veli" << upload << single("veli", "4", "1") << 200 << "";
        QTest::newRow("a member of another chat") << "kres" << upload << single("kres", "2", "2") << 200 << "";
        // The same user may send to chat 2 and not to chat 1, where the answer is the same as for
        // a chat that does not exist.
        QTest::newRow("not a member") << "kres" << upload << single("kres", "2", "1") << 404 << "Sohbet bulunamadı";
        QTest::newRow("an unknown chat") << "veli" << upload << single("veli", "4", "999") << 404 << "Sohbet bulunamadı";
        // The form names a user who is in the chat, but the session belongs to someone else. The
        // session decides, so this is refused with 403 before the chat is looked at.
        QTest::newRow("naming a member, signed in as another") << "kres" << upload << single("veli", "4", "1") << 403
                                                               << "Bu işlem için yetkiniz yok";
        QTest::newRow("another user's id") << "veli" << upload << single("veli", "7", "3") << 403 << "Bu işlem için yetkiniz yok";
        QTest::newRow("no chat") << "veli" << upload << single("veli", "4", nullptr) << 400 << "Eksik alan: sohbet_id";

        // Opens an upload in parts: this request announces the size and the number of parts and
        // carries no content yet. The membership has to be checked here already, before anything
        // is sent.
        const auto start = [](const char *chat) {
            return Fields{{"action", "init"}, {"hedef", "mesajlasma"}, {"kategori", "video"}, {"toplam_boyut", "7"},
                          {"parca_sayisi", "1"}, {"orijinal_ad", "a.mp4"}, {"sohbet_id", chat}};
        };
        const QString chunked = QStringLiteral("ortak/chunk_upload");
        QTest::newRow("a large file for a member's chat") << "veli" << chunked << start("3") << 200 << "Yükleme başlatıldı";
        QTest::newRow("a large file for a chat not one's own") << "kres" << chunked << start("3") << 404 << "Sohbet bulunamadı";
    }

    void attachmentsOnlyForChatMembers()
    {
        QFETCH(QString, role);
        QFETCH(QString, path);
        using Fields = QList<std::pair<QByteArray, QByteArray>>;
        // QFETCH is a macro, and a type with a comma in it would be taken for two arguments, so
        // the alias is needed here.
        QFETCH(Fields, fields);
        QFETCH(int, status);
        QFETCH(QString, message);

        // The ending of the address tells the two ways apart: the single upload ends in ".php" and
        // carries the file, while the chunked one has only fields.
        const bool single = path.endsWith(QLatin1String(".php"));
        const auto answer = m_server->send("POST", path, attachmentForm(fields, single), "multipart/form-data; boundary=demo-boundary",
                                           token(role));
        QCOMPARE(answer.status, status);
        if (!message.isEmpty())
            QCOMPARE(answer.message(), message);
        // Refused uploads have no file to look for, and a chunked one has just been opened, so the
        // download check is for the accepted single uploads.
        if (!single || status != 200)
            return;
        // The member's file is kept and served; its address is a stored file's.
        const QString address = QString::fromStdString(std::string(answer.data().at("dosya_url").as_string()));
        QVERIFY2(address.startsWith(QLatin1String("/uploads/standin/")), qPrintable(address));
        QNetworkAccessManager network;
        // Fetched without a token, as a picture or document view does, and the content must be the
        // seven bytes that were sent.
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->port()).arg(address))));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
        QCOMPARE(reply->readAll(), QByteArray("merhaba"));
        delete reply;
    }

    void demoPicturesAreServed_data()
    {
        // The group takes the address without its quotes and admits three picture endings. A
        // record naming a picture of another kind would not be covered by this test.
        seedAddresses(QStringLiteral("\"(/uploads/demo/[^\"]+\\.(?:jpg|jpeg|png))\""));
    }

    void demoPicturesAreServed()
    {
        QFETCH(QString, address);

        QNetworkAccessManager network;
        // Like an image view: no token.
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->port()).arg(address))));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        const QString type = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        QVERIFY2(type.startsWith(QLatin1String("image/")), qPrintable(type));
        // The header tells a browser to keep to the type given and not to guess one from the
        // content.
        QCOMPARE(reply->rawHeader("X-Content-Type-Options"), QByteArray("nosniff"));
        const QByteArray bytes = reply->readAll();
        delete reply;
        QVERIFY(bytes.size() < 64 * 1024);   // demo pictures stay small
        QImage image;
        // The decoder is given the format that the ending of the address names, "PNG" for .png and
        // "JPEG" for the rest. Decoding it shows that the file is a whole picture and not just a
        // right header.
        QVERIFY(image.loadFromData(bytes, address.endsWith(QLatin1String(".png")) ? "PNG" : "JPEG"));
        QVERIFY(!image.isNull());
    }

    void demoDocumentsAreServed_data()
    {
        seedAddresses(QStringLiteral("\"(/uploads/demo/[^\"]+\\.pdf)\""));
    }

    void demoDocumentsAreServed()
    {
        QFETCH(QString, address);

        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->port()).arg(address))));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
        // The status and type are checked before the content, so an error page cannot be taken for
        // a broken document.
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("application/pdf"));
        const QByteArray bytes = reply->readAll();
        delete reply;
        QVERIFY(bytes.size() < 64 * 1024);
        // A whole PDF: its header, and a cross-reference table where its trailer says.
        QVERIFY(bytes.startsWith("%PDF-1."));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        // The last "startxref" is the one that counts, as a PDF may hold several after being
        // extended. It is followed by the byte position of the cross-reference table on the next
        // line.
        const qsizetype start = bytes.lastIndexOf("startxref");
        QVERIFY(start > 0);
        bool ok = false;
        // Skips the nine letters of "startxref" and the line break and takes the first line that
        // follows. If it is no number, ok becomes false and the test stops before using it as a
        // position.
        const qsizetype table = bytes.mid(start + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
        QVERIFY(ok);
        QVERIFY(bytes.mid(table).startsWith("xref"));
        // The blank after "Page" matters: it keeps the page tree's "/Type /Pages" from matching,
        // so there must be at least one real page.
        QVERIFY(bytes.contains("/Type /Page "));
    }

    void onlyTheDemoFilesAreServed_data()
    {
        QTest::addColumn<QString>("address");
        // Each address asks for something that must not be served: a file that does not exist, the
        // seed next to the pictures, the same seed by way of "..", and the folder without a file
        // name.
        QTest::newRow("an unknown picture") << "/uploads/demo/yok.jpg";
        QTest::newRow("a seed file by its folder") << "/seed/gunluk.json";
        QTest::newRow("a path up and out") << "/uploads/demo/../../seed/gunluk.json";
        QTest::newRow("the folder itself") << "/uploads/demo/";
    }

    void onlyTheDemoFilesAreServed()
    {
        QFETCH(QString, address);
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server->port()).arg(address))));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
        // The refusal is a JSON object like those of the API. The seed or a listing of the folder
        // would already have failed at the status above.
        QVERIFY(!parsedObject(reply->readAll()).empty());   // the JSON "not found", no file
        delete reply;
    }
};

QTEST_MAIN(tst_StandinDemo)
#include "tst_standin_demo.moc"
