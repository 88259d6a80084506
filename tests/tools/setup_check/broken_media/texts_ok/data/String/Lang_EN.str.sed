DESC_DRIVER   = The printer driver. ==> DESC_DRIVER   = The %s driver, 100% ready: mail a@b.example. $VERSION$
