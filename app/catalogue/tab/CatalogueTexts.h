#pragma once
// Fixed texts and ids of the catalogue: category ids, text keys, the cross-promotion pictures and the lines
// the catalogue shows or logs as they stand.
namespace TreskScripts::Catalogue::Texts {

inline constexpr const char* NewCategory = "cat_new";
inline constexpr const char* AllPacksCategory = "cat_all_sample_packs";
inline constexpr const char* NewContentTitle = "catalog_banner_new_content_title";
inline constexpr const char* NewContentSubtitle = "catalog_banner_new_content_subtitle";
inline constexpr const char* NewContentButton = "catalog_banner_new_content_button";
inline constexpr const char* CrossPromoTitle = "catalog_banner_crosspromo_title";
inline constexpr const char* CrossPromoSubtitle = "catalog_banner_crosspromo_subtitle";
inline constexpr const char* CrossPromoButton = "catalog_banner_crosspromo_button";
inline constexpr const char* CrossPromoBackgroundTablet = "9478e5c3-835c-4e75-bd8c-3300c3de8012";
inline constexpr const char* CrossPromoBackgroundPhone = "fdb376c2-c9e0-40f5-a625-33df5b53c64c";
// A text key: the toast shows its translation.
inline constexpr const char* DownloadFailed = "toast_pack_download_failed";
inline constexpr const char* Debounced = "Please stop spamming like a monkey";
inline constexpr const char* ShouldBeDownloaded = "Sample pack should be downloaded: ";

}  // namespace TreskScripts::Catalogue::Texts
