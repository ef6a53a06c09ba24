#pragma once
// The class feed: posts, their media, comments and likes.
#include "app/records/api_response.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

class AkisApiService {
public:
    AkisApiService() = delete;

    struct ListArgs {
        std::optional<int> cocukId;
        std::optional<int> sinifId;
        int limit = 30;
        std::optional<int> once;   // id of the last post already shown, for the next page
        std::optional<QString> since;
    };

    // Callers read "akis" and "has_more". Without child and class: the whole nursery's feed.
    static QCoro::Task<ApiResponse> list(ListArgs args);
    static QCoro::Task<ApiResponse> list() { return list(ListArgs{}); }
    // `tip` is "metin", "resim", "video" or "duyuru". Callers read the new post's "id".
    static QCoro::Task<ApiResponse> create(QString tip, std::optional<QString> metin = {},
                                           std::optional<int> sinifId = {}, std::optional<int> cocukId = {});
    // One medium of a post; `sira` is its position within the post.
    static QCoro::Task<ApiResponse> medyaEkle(int akisId, QString filePath, QString tip,
                                              std::function<void(double)> onProgress = {}, int sira = 0);
    // Callers read "yorumlar".
    static QCoro::Task<ApiResponse> yorumList(int akisId);
    // Callers may read "yorum", the stored comment.
    static QCoro::Task<ApiResponse> yorumEkle(int akisId, QString yorum);
    // Likes or unlikes; callers read "begendim" and "begeni_sayisi".
    static QCoro::Task<ApiResponse> begen(int akisId);
};
