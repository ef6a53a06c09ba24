#pragma once
// The Turkish labels of the staff and HR codes ("istifa", "belirli_sureli", "hesaplandi").
// A code no table knows still reads sensibly: "gece_mesaisi" shows as "Gece Mesaisi".
#include <QList>
#include <QPair>
#include <QString>
#include <boost/json/value.hpp>
#include <initializer_list>

class PersonelLabel {
public:
    PersonelLabel() = delete;
    using Table = QList<QPair<const char *, const char *>>;
    using Secenekler = QList<QPair<QString, QString>>;

    // "—" for a missing or empty code; the table's label; else prettify of the code's text.
    static QString resolve(const Table &table, const boost::json::value *code);
    static QString resolve(const Table &table, const QString &code);
    // Split at runs of "_", "-" and white space, each piece capitalised (not the Turkish rule:
    // i becomes I), joined by one blank; "—" for an empty code.
    static QString prettify(const QString &code);
    // (code, label) pairs for a choice list: `codes` in their order, or the whole table.
    static Secenekler secenekler(const Table &table, std::initializer_list<const char *> codes = {});

    static const Table &cikisTable();
    static const Table &belgeTable();
    static const Table &talepTable();
    static const Table &talepStTable();
    static const Table &egitimTable();
    static const Table &sozlesmeTable();
    static const Table &atamaTable();
    static const Table &sozlesmeStTable();
    static const Table &depTable();
    static const Table &cikarmaStTable();
    static const Table &bordroTable();
    static const Table &vardiyaTable();
    static const Table &izinTable();
    static const Table &izinStTable();
    static const Table &sigortaTable();
    static const Table &onboardingTable();

#define PERSONEL_LABEL_OP(name)                                                                   \
    static QString name(const boost::json::value *code) { return resolve(name##Table(), code); } \
    static QString name(const QString &code) { return resolve(name##Table(), code); }
    PERSONEL_LABEL_OP(cikis)
    PERSONEL_LABEL_OP(belge)
    PERSONEL_LABEL_OP(talep)
    PERSONEL_LABEL_OP(talepSt)
    PERSONEL_LABEL_OP(egitim)
    PERSONEL_LABEL_OP(sozlesme)
    PERSONEL_LABEL_OP(atama)
    PERSONEL_LABEL_OP(sozlesmeSt)
    PERSONEL_LABEL_OP(dep)
    PERSONEL_LABEL_OP(cikarmaSt)
    PERSONEL_LABEL_OP(bordro)
    PERSONEL_LABEL_OP(vardiya)
    PERSONEL_LABEL_OP(izin)
    PERSONEL_LABEL_OP(izinSt)
    PERSONEL_LABEL_OP(sigorta)
    PERSONEL_LABEL_OP(onboarding)
#undef PERSONEL_LABEL_OP
};
