// SPDX-License-Identifier: MIT

// Writes the page's manifest to standard output: its names, description and language
// are the core's, so that no text of the core is typed again in web/. Built by
// Emscripten for node and run once at build time.

#include "Layout.h"
#include "PageLabels.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

int main() {
  std::string description;
  for (const PageLabel& label : PageLabels) {
    if (label.id == "Description") description = Text(label.text);
  }
  // A maskable icon keeps the picture within the middle circle a launcher may cut.
  const nlohmann::json manifest = {
      {"id", "./"},
      {"name", Text(TextId::InstalledName)},
      {"short_name", WindowCaption},
      {"description", description},
      {"lang", "ja"},
      {"start_url", "./"},
      {"scope", "./"},
      {"display", "standalone"},
      {"background_color", "#f0f0f0"},
      {"theme_color", "#f0f0f0"},
      {"icons",
       {{{"src", "icon-192.png"}, {"sizes", "192x192"}, {"type", "image/png"}, {"purpose", "any"}},
        {{"src", "icon-512.png"}, {"sizes", "512x512"}, {"type", "image/png"}, {"purpose", "any"}},
        {{"src", "icon-maskable-512.png"}, {"sizes", "512x512"}, {"type", "image/png"}, {"purpose", "maskable"}}}},
  };
  std::puts(manifest.dump(2).c_str());
  return 0;
}
