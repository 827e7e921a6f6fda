// The editor's file filters ("ParticleEmitter Material File (*.pmf)", "All
// Files (*)": a description with its patterns in brackets) in the form the
// system's file dialogs take: pairs of description and pattern list, each
// ended by a zero byte, the whole ended by one more. A description keeps its
// patterns in brackets, written without a space before them, and "*" becomes
// "*.*": "ParticleEmitter Material File(*.pmf)" / "*.pmf".
#pragma once

#include <string>
#include <vector>

namespace velpe {

std::string DialogFilterString(const std::vector<std::string>& filters);

}  // namespace velpe
