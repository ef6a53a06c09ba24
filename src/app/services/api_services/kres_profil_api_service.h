#pragma once
// The nursery's own public profile and photo gallery.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>
#include <boost/json/object.hpp>

#include <functional>

class KresProfilApiService {
public:
    KresProfilApiService() = delete;

    static QCoro::Task<ApiResponse> get();
    // The caller's map of profile fields, sent unchanged.
    static QCoro::Task<ApiResponse> guncelle(boost::json::object fields);
    static QCoro::Task<ApiResponse> galeriList();
    static QCoro::Task<ApiResponse> galeriSil(int id);
    static QCoro::Task<ApiResponse> galeriKapakAyarla(int id);
    // `fotoTipi` is "logo", "kapak" or a gallery photo kind. Small files go in one request,
    // empty, unreadable and large ones in pieces followed by a JSON POST of the address.
    static QCoro::Task<ApiResponse> galeriEkleDosya(QString filePath, QString fotoTipi,
                                                    std::function<void(double)> onProgress = {});
};
