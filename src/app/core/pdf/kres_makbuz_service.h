#pragma once
// The cash-in receipt: a one-page A5 PDF stating who paid how much for which period, built on
// the spot and handed to the print and share dialog (pdf_paylas.h). The management prints it after taking
// a payment, a parent for a payment that has an amount paid. Nothing is kept.
#include "app/core/pdf/pdf_paylas.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>

#include <optional>

class QPainter;

struct TahsilatMakbuzu {
    QString ogrenci;
    QString donem;
    QString kurum;             // the issuer: the nursery's name
    QDateTime tarih;
    double odenen = 0;         // this payment
    double planTutari = 0;     // the amount due
    double oncekiOdenen = 0;   // paid on the same fee before this payment
    std::optional<QString> aciklama;
    std::optional<QString> yontem;
};

class KresMakbuzService {
public:
    KresMakbuzService() = delete;

    static inline const QString kBaslik = QStringLiteral("TAHSİLAT MAKBUZU");
    static inline const QString kAltNot = QStringLiteral("Bu makbuz elektronik olarak oluşturulmuştur.");

    // "₺1.234,50": the Turkish currency form with two decimals.
    static QString para(double amount);
    // What remains after this payment: plan less the earlier and this payment, never below 0.
    static double kalan(const TahsilatMakbuzu &m);
    // The issuer's name in the painter's font and pen from `sol`, `genislik` wide, on as many
    // lines as it needs; the height it took, 28 points at least.
    static double kurumCiz(QPainter &p, const QString &kurum, QPointF sol, double genislik);
    // The receipt's lines, label and value, in order: the first block and the amounts block.
    static QList<QPair<QString, QString>> ustSatirlar(const TahsilatMakbuzu &m);
    static QList<QPair<QString, QString>> tutarSatirlari(const TahsilatMakbuzu &m);
    // The receipt's page and its drawing; the document's bytes.
    static PdfCizimi cizim(const TahsilatMakbuzu &m);
    static QByteArray pdf(const TahsilatMakbuzu &m);
    // Builds the receipt and opens the print and share dialog; true when it was printed or saved.
    static QCoro::Task<bool> tahsilatMakbuzu(TahsilatMakbuzu m);
};
