#pragma once

/// Makes the settings panels nameable in content files.
void RegisterSettingsComponents();
