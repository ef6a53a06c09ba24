// Uploads: files taken from multipart requests, the chunk-upload protocol and serving them.
#include "engine.h"
#include "engine_options.h"

#include <algorithm>

namespace standin {

// The route's "upload": the file part named `field` is kept and described as "$upload.*"
// (url, name, size, mime). Without one, `url_param` may name a file kept earlier (the
// address a chunked upload answered); `required` (default true) refuses a request with neither.
bool Engine::takeUpload(Context &context, HttpAnswer &failure)
{
    const json::object &options = optObject(context.route.declaration, "upload");
    const std::string field = optText(options, "field", "file");
    const auto describe = [&](const std::string &address, const StoredFile &file) {
        context.upload["url"] = address;
        context.upload["name"] = file.name;
        context.upload["size"] = file.bytes.size();
        context.upload["mime"] = file.contentType;
    };
    for (const UploadedPart &part : context.request.files) {
        if (part.field != field)
            continue;
        const auto address = m_uploads.put(randomHex(16), part.fileName, part.bytes);
        if (!address) {
            failure = failAnswer(413, "Dosya deposu dolu");
            return false;
        }
        context.storedAddress = *address;
        describe(*address, *m_uploads.find(*address));
        return true;
    }
    if (const std::string urlParam = optText(options, "url_param", ""); !urlParam.empty()) {
        const json::value &given = member(context.request.params, urlParam);
        if (!isParamEmpty(&given)) {
            const std::string address = textOf(given);
            const StoredFile *file = m_uploads.find(address);
            if (!file) {
                failure = failAnswer(400, "Geçersiz dosya adresi");
                return false;
            }
            describe(address, *file);
            return true;
        }
    }
    const json::value &required = member(options, "required");
    if (required.is_bool() && !required.get_bool())
        return true;
    failure = failAnswer(400, "Eksik dosya: " + field);
    return false;
}

// The chunk-upload protocol: "action" init (announces size and piece count, answers an
// upload_id), chunk (one piece, file part "chunk", by "index") and complete (joins the
// pieces, keeps the file and answers its address as "dosya_url").
HttpAnswer Engine::chunkUpload(Context &context)
{
    const json::object &params = context.request.params;
    const std::string action = textOf(member(params, "action"));
    const std::string owner = context.user ? textOf(member(*context.user, "id")) : std::string();
    const std::string uploadId = textOf(member(params, "upload_id"));
    if (action == "init") {
        const auto size = numberOf(member(params, "toplam_boyut"));
        const auto pieces = numberOf(member(params, "parca_sayisi"));
        if (!size || !pieces)
            return failAnswer(400, std::string("Eksik alan: ") + (size ? "parca_sayisi" : "toplam_boyut"));
        // A large messaging attachment names its chat: only a member may send one to it.
        if (const json::value *chat = params.if_contains("sohbet_id"); !isParamEmpty(chat) && (!context.user || !isChatMember(*context.user, *chat)))
            return failAnswer(404, "Sohbet bulunamadı");
        const std::string id = randomHex(16);
        const auto started = m_uploads.begin(id, owner, textOf(member(params, "orijinal_ad")),
                                             textOf(member(params, "kategori")), std::int64_t(*size), std::int64_t(*pieces));
        if (!started.error.empty())
            return failAnswer(started.status, started.error);
        json::object data;
        data["upload_id"] = id;
        return okAnswer(std::move(data), "Yükleme başlatıldı");
    }
    if (action == "chunk") {
        const auto index = numberOf(member(params, "index"));
        const auto part = std::find_if(context.request.files.begin(), context.request.files.end(),
                                       [](const UploadedPart &p) { return p.field == "chunk"; });
        if (!index || part == context.request.files.end())
            return failAnswer(400, std::string("Eksik alan: ") + (index ? "chunk" : "index"));
        const auto added = m_uploads.addPiece(uploadId, owner, std::int64_t(*index), part->bytes);
        if (!added.error.empty())
            return failAnswer(added.status, added.error);
        return okAnswer(nullptr, "Parça alındı");
    }
    if (action == "complete") {
        UploadStore::Finished done = m_uploads.finish(uploadId, owner);
        if (!done.error.empty())
            return failAnswer(done.status, done.error);
        const std::size_t size = done.bytes.size();
        const auto address = m_uploads.put(randomHex(16), done.name, std::move(done.bytes));
        if (!address)
            return failAnswer(413, "Dosya deposu dolu");
        const StoredFile *file = m_uploads.find(*address);
        json::object data;
        data["dosya_url"] = *address;
        data["dosya_adi"] = file->name;
        data["dosya_boyut"] = size;
        data["mime"] = file->contentType;
        data["kategori"] = done.kategori;
        return okAnswer(std::move(data), "Dosya yüklendi");
    }
    return failAnswer(400, "Geçersiz işlem");
}

HttpAnswer Engine::serveFile(const std::string &path) const
{
    const StoredFile *file = m_uploads.find(path);
    if (!file)
        return failAnswer(404, "Dosya bulunamadı");
    HttpAnswer answer;
    answer.contentType = file->contentType;
    answer.rawBody = file->bytes;
    return answer;
}

} // namespace standin
