#pragma once

// The login screens by the numbers the coordinator shows them under and the
// views lay them out by.

namespace tmv::loginui
{

enum Screen
{
    SignIn = 0,
    Register1 = 2,
    Register2 = 3,
    ThanksForRegistering = 5,
    RegistrationFailure = 6,
    ForgotPassword = 7,
    PasswordResetEmailSent = 8,
    Help1 = 9,
    Help3 = 11,
    ConnectingToNetwork = 12,
    NoNetworkConnectivity = 13,
    AccountNotVerified = 14,
};

} // namespace tmv::loginui
