#pragma once

// The links the application may hand to the system: web pages and mail.
// Anything else (files, local programs, made-up schemes) stays inside.

#include <string>

namespace pf::internal
{

bool isOutsideURL(const std::string& url);
// Hands an outside URL to the system's opener; false for any other text.
bool openOutside(const std::string& url);

} // namespace pf::internal
