/*
 * Builds the requests for a nursery's sign-up and for handling its application, one HTTP call per
 * method. The methods keep no state and are not coroutines themselves: each hands back the task
 * made by ApiBase with its ApiResponse unexamined, so telling success from failure is left to the
 * caller. The order of the steps, such as requesting a code before checking it, is not enforced
 * here either.
 */
#include "app/services/api_services/kres_basvuru_api_service.h"

#include "app/services/api_services/api_base.h"
#include "app/services/api_services/api_keys.h"

using ApiKeys::Keys;

QCoro::Task<ApiResponse> KresBasvuruApiService::kodGonderEmail(QString email)
{
    return ApiBase::post(QStringLiteral("kres/basvuru/kod_gonder_email.php"), Keys().put("email", email));
}

QCoro::Task<ApiResponse> KresBasvuruApiService::dogrulaEmail(QString email, QString kod)
{
    return ApiBase::post(QStringLiteral("kres/basvuru/dogrula_email.php"), Keys().put("email", email).put("kod", kod));
}

QCoro::Task<ApiResponse> KresBasvuruApiService::kodGonderPhone(QString phone)
{
    return ApiBase::post(QStringLiteral("kres/basvuru/kod_gonder_phone.php"), Keys().put("phone", phone));
}

// The code comes first here, whereas dogrulaEmail takes it last. Both arguments are QString, so a
// swapped call still compiles and sends each value under the other's key.
QCoro::Task<ApiResponse> KresBasvuruApiService::dogrulaPhone(QString kod, QString phone)
{
    return ApiBase::post(QStringLiteral("kres/basvuru/dogrula_phone.php"), Keys().put("phone", phone).put("kod", kod));
}

// Every field is copied to its key by hand, so a field added to Basvuru reaches the server only
// once it is also listed here.
QCoro::Task<ApiResponse> KresBasvuruApiService::create(Basvuru b)
{
    return ApiBase::post(QStringLiteral("kres/basvuru/create.php"), Keys()
                                                                        .put("kres_adi", b.kresAdi)
                                                                        .put("yetkili_adi", b.yetkiliAdi)
                                                                        .put("email", b.email)
                                                                        .put("telefon", b.telefon)
                                                                        .put("sehir", b.sehir)
                                                                        .put("ilce", b.ilce)
                                                                        .put("adres", b.adres)
                                                                        .put("password", b.password));
}

QCoro::Task<ApiResponse> KresBasvuruApiService::list()
{
    return ApiBase::get(QStringLiteral("kres/basvuru/list.php"));
}

QCoro::Task<ApiResponse> KresBasvuruApiService::onayla(int id)
{
    return ApiBase::post(QStringLiteral("kres/basvuru/onayla.php"), Keys().put("id", id));
}

// With an empty reason the key is left out altogether: reddet(5) posts only the id 5, not a blank
// "red_nedeni".
QCoro::Task<ApiResponse> KresBasvuruApiService::reddet(int id, QString redNedeni)
{
    return ApiBase::post(QStringLiteral("kres/basvuru/reddet.php"), Keys().put("id", id).putIfNotEmpty("red_nedeni", redNedeni));
}

QCoro::Task<ApiResponse> KresBasvuruApiService::geriAl(int id)
{
    return ApiBase::post(QStringLiteral("kres/basvuru/geri_al.php"), Keys().put("id", id));
}
