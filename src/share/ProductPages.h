#pragma once
#include <string>
#include <string_view>

namespace Zellory {

// Where the game's own pages are: the privacy policy, the about page (with the contact section) and
// the more-games page. On the desktop they are files beside the program (share/zellory/pages when
// installed, the build's pages/ folder otherwise), opened as file links; in the browser they are
// pages of the site the game came from.
class ProductPages {
 public:
  ProductPages() = delete;

  static constexpr std::string_view policy = "privacy.html";
  static constexpr std::string_view about = "about.html";
  static constexpr std::string_view contact = "about.html#contact";
  static constexpr std::string_view moreGames = "more-games.html";

  // A link that ends in "/", under which the pages are.
  static void Base(std::string base);
  static const std::string& Base();
  // The page's link, or empty when no place is known.
  static std::string Link(std::string_view page);
  // The desktop's folder of the pages, and a file link to it.
  static std::string DesktopFolder();
  static std::string DesktopBase();

 private:
  static std::string& base();
};

}  // namespace Zellory
