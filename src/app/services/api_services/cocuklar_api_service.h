#pragma once
// The children an account may see, their parents, the parent's summary cards, the child form
// and photo, and the parent's health and emergency sheet.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>

#include <optional>

class CocuklarApiService {
public:
    CocuklarApiService() = delete;

    struct ListArgs {
        std::optional<int> sinifId;
        std::optional<QString> since;
    };
    // The parent's health and emergency sheet; every key is always sent (emptied fields as "").
    struct VeliSaglik {
        int cocukId = 0;
        QString kanGrubu;
        QString alerjiler;
        QString kronik;
        QString ilaclar;
        QString acilKisi;
        QString acilTelefon;
    };

    // Callers read "cocuklar".
    static QCoro::Task<ApiResponse> list(ListArgs args = {});
    // Callers read "veliler".
    static QCoro::Task<ApiResponse> veliler(int cocukId);
    // Callers read "ozet".
    static QCoro::Task<ApiResponse> veliOzet();
    static QCoro::Task<ApiResponse> create(boost::json::object fields);
    static QCoro::Task<ApiResponse> update(int id, boost::json::object fields);
    static QCoro::Task<ApiResponse> delete_(int id);
    static QCoro::Task<ApiResponse> uploadFoto(int id, QString filePath);
    static QCoro::Task<ApiResponse> veliSaglikGuncelle(VeliSaglik sayfa);
};
