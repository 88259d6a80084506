MSG_WELCOME   = Welcome to the %PRODUCT% setup. ==> MSG_WELCOME   = Welcome to the %PRODUCT% setup, a long text that goes on and on about the printer software and everything it brings: drivers, utilities, manuals, and the many ways to connect the printer by USB or over the network, far more than three lines of the title font can show.
DESC_DRIVER   = The printer driver. ==> DESC_DRIVER   = The %s driver for %s.
BUTTON.NEXT   = &Next > ==> BUTTON.NEXT   = &Next step of the setup >
