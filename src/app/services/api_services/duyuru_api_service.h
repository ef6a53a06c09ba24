#pragma once
// What the institution says to its members: announcements, PDF bulletins and polls.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class DuyuruApiService {
public:
    DuyuruApiService() = delete;

    // Callers read "duyurular".
    static QCoro::Task<ApiResponse> list(std::optional<QString> since = {});
    // Without a class the whole institution; administrators name the target nursery instead.
    static QCoro::Task<ApiResponse> kaydet(QString baslik, QString icerik, std::optional<int> sinifId = {},
                                           std::optional<int> kresId = {});
    static QCoro::Task<ApiResponse> sil(int id);
    // Marks an announcement or a bulletin read; `tip` is "duyuru" or "bulten".
    static QCoro::Task<ApiResponse> okundu(int id, QString tip);
};

class BultenApiService {
public:
    BultenApiService() = delete;

    struct KaydetArgs {
        std::optional<int> id;
        QString baslik;
        std::optional<QString> aciklama;
        std::optional<QString> pdfUrl;
        std::optional<int> sinifId;
        // An edit of the whole form: a description or class left empty goes as null.
        bool tumAlanlar = false;
    };

    // Callers read "bultenler".
    static QCoro::Task<ApiResponse> list(std::optional<QString> since = {});
    static QCoro::Task<ApiResponse> kaydet(KaydetArgs args);
    // Callers read "url", the address to put into pdf_url.
    static QCoro::Task<ApiResponse> uploadPdf(QString filePath, std::function<void(double)> onProgress = {});
    static QCoro::Task<ApiResponse> sil(int id);
};

class AnketApiService {
public:
    AnketApiService() = delete;

    struct KaydetArgs {
        std::optional<int> id;
        QString baslik;
        std::optional<QString> aciklama;
        std::optional<QDate> sonOyTarihi;
        std::optional<bool> cokluSecim;          // 1 only when true
        std::optional<bool> serbestYorumAktif;   // 1 only when true
        std::optional<bool> aktif;               // 1 unless false
        std::optional<int> sinifId;
        QStringList secenekler;                  // trimmed, empty ones left out
        // Without a deadline: an edit that removed the poll's deadline sends it as null.
        bool sonOyTarihiTemizle = false;
        // An edit of the whole form: a description, deadline or class left empty goes as null.
        bool tumAlanlar = false;
    };

    // Callers read "anketler".
    static QCoro::Task<ApiResponse> list(std::optional<QString> since = {});
    static QCoro::Task<ApiResponse> kaydet(KaydetArgs args);
    static QCoro::Task<ApiResponse> sil(int id);
    static QCoro::Task<ApiResponse> oyVer(int anketId, QList<int> secenekIds, std::optional<QString> yorumMetni = {});
    // Read as AnketKatilim by the results dialog.
    static QCoro::Task<ApiResponse> katilim(int anketId);
};
