#pragma once
// The in-house toolkit (namespace Zenn).
