#pragma once
// The assistant's pages register their controllers here, before the page is built; the route
// removes them with the page.
namespace AiBinding {
void sohbet();
void ayarlar();
} // namespace AiBinding
